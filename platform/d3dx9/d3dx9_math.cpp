/*
 * Builds, combines and inverts 4x4 float matrices whose fourth row holds the translation. Each
 * function fills out and returns it, so calls can be nested; D3DXMatrixInverse alone can return
 * null instead. The rotations share PlaneRotation, and the projections are left-handed with depth
 * running from 0 to 1.
 */
#include "platform/d3dx9/d3dx9_math.h"

#include <cmath>

namespace {

// A rotation about one axis: turns row axis `from` towards row axis `to` by the angle.
D3DXMATRIX* PlaneRotation(D3DXMATRIX* out, float angle, int from, int to) {
    D3DXMatrixIdentity(out);
    const float c = std::cos(angle), s = std::sin(angle);
    out->m[from][from] = c;
    out->m[from][to] = s;
    out->m[to][from] = -s;
    out->m[to][to] = c;
    return out;
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX{};
    out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    // Collected in a local, as out may be a or b and writing straight into it would destroy
    // elements still to be read. With row vectors the product applies a first, then b.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
        }
    }
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    // The local copy lets out and m be the same matrix.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
    }
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m->m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    }
    // The right half starts as the identity and goes through the same row steps as the left, so it
    // holds the inverse once the left has become the identity. out is written only after that.
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        if (a[pivot][col] == 0.0) {
            if (determinant) *determinant = 0.0f;
            return nullptr;
        }
        if (pivot != col) {
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
            // Swapping two rows flips the sign of the determinant.
            det = -det;
        }
        // Taken before the row is scaled, since scaling turns the pivot into 1. For the diagonal
        // 2, 4, 1, 1 the product is 8.
        det *= a[col][col];
        const double scale = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double f = a[row][col];
            for (int j = 0; j < 8; ++j) a[row][j] -= f * a[col][j];
        }
    }
    if (determinant) *determinant = static_cast<float>(det);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) out->m[i][j] = static_cast<float>(a[i][j + 4]);
    }
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    D3DXMatrixIdentity(out);
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX{};
    out->_11 = x;
    out->_22 = y;
    out->_33 = z;
    out->_44 = 1.0f;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) { return PlaneRotation(out, angle, 1, 2); }

// The axes go from 2 to 0, keeping the cyclic order of the other two rotations; a quarter turn
// takes (0, 0, 1) to (1, 0, 0).
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) { return PlaneRotation(out, angle, 2, 0); }

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) { return PlaneRotation(out, angle, 0, 1); }

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar) {
    *out = D3DXMATRIX{};
    // fovY is the full vertical angle in radians. _34 copies z into w, so with planes 1 and 101
    // (_33 = 1.01, _43 = -1.01) depth is 0 at z = 1 and 101 / 101 = 1 at the far plane. The planes
    // must differ.
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    out->_11 = yScale / aspect;
    out->_22 = yScale;
    out->_33 = zFar / (zFar - zNear);
    out->_34 = 1.0f;
    out->_43 = -zNear * zFar / (zFar - zNear);
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar) {
    D3DXMatrixIdentity(out);
    out->_11 = 2.0f / width;
    out->_22 = 2.0f / height;
    // Here w stays 1: planes 1 and 5 give 0.25 and -0.25, so z = 1 maps to 0 and z = 5 to 1.
    out->_33 = 1.0f / (zFar - zNear);
    out->_43 = zNear / (zNear - zFar);
    return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up) {
    auto normalize = [](D3DXVECTOR3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A zero vector is returned as it is, which avoids a division by zero.
        return l > 0.0f ? D3DXVECTOR3{v.x / l, v.y / l, v.z / l} : v;
    };
    auto cross = [](D3DXVECTOR3 a, D3DXVECTOR3 b) {
        return D3DXVECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto dot = [](D3DXVECTOR3 a, D3DXVECTOR3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const D3DXVECTOR3 z = normalize({at->x - eye->x, at->y - eye->y, at->z - eye->z});
    const D3DXVECTOR3 x = normalize(cross(*up, z));
    // Already of unit length, because z and x are perpendicular unit vectors.
    const D3DXVECTOR3 y = cross(z, x);
    D3DXMatrixIdentity(out);
    out->_11 = x.x; out->_12 = y.x; out->_13 = z.x;
    out->_21 = x.y; out->_22 = y.y; out->_23 = z.y;
    out->_31 = x.z; out->_32 = y.z; out->_33 = z.z;
    // Moves the eye to the origin. An eye at (0, 0, -5) looking at the origin gives _43 = 5.
    out->_41 = -dot(x, *eye);
    out->_42 = -dot(y, *eye);
    out->_43 = -dot(z, *eye);
    return out;
}
