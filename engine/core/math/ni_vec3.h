#pragma once

class NiObjectStream;

// A three-vector of floats: positions, directions and normals.
class NiVec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiVec3() = default;
    constexpr NiVec3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    static const NiVec3 ZERO;
    static const NiVec3 UNIT_X;
    static const NiVec3 UNIT_Y;
    static const NiVec3 UNIT_Z;

    constexpr NiVec3 operator+(const NiVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr NiVec3 operator-(const NiVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr NiVec3 operator-() const { return {-x, -y, -z}; }
    constexpr NiVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Division multiplies by the reciprocal, as the engine does.
    constexpr NiVec3 operator/(float s) const { return *this * (1.0f / s); }
    NiVec3& operator+=(const NiVec3& o) { return *this = *this + o; }
    NiVec3& operator-=(const NiVec3& o) { return *this = *this - o; }
    NiVec3& operator*=(float s) { return *this = *this * s; }

    // Exact comparison; a NaN component never compares equal.
    constexpr bool operator==(const NiVec3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr float Dot(const NiVec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr NiVec3 Cross(const NiVec3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const;

    // The cross product this x other made unit; the zero vector when its
    // length is at most 1e-6.
    NiVec3 UnitCross(const NiVec3& o) const;
    // Divides by the length and returns the former length; a vector of length
    // at most 1e-6 becomes zero and 0 is returned.
    float Unitize();

    // The stream form: the floats in order, little-endian.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

    // The viewer line "name = (x,y,z)", a new heap text (delete[]).
    char* Describe(const char* pcName) const;
};

constexpr NiVec3 operator*(float s, const NiVec3& v) { return v * s; }

inline constexpr NiVec3 NiVec3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr NiVec3 NiVec3::UNIT_X{1.0f, 0.0f, 0.0f};
inline constexpr NiVec3 NiVec3::UNIT_Y{0.0f, 1.0f, 0.0f};
inline constexpr NiVec3 NiVec3::UNIT_Z{0.0f, 0.0f, 1.0f};
