; Tree leaves: every leaf is four vertices at its centre; each is moved to its
; corner from the corner table, then scaled and moved by its tree's entry.
; c0-c3 world-view-projection (transposed), c4-c70 leaf corner table,
; c71 sun direction, c72 ambient term, c73 sun term, c74 fog (start, far,
; far - start, depth fraction), c76-c85 tree table (offset x, y, z, scale).
; The vertex colour carries indices: blue = corner / 64, red = tree / 64.
vs_1_1
def c75, 1.0, 64.0, 1.0, 0.0
def c86, 0.5, 0.0, 0.0, 0.0
dcl_position v0
dcl_normal v3
dcl_color v5
dcl_texcoord0 v7
; indices (+ 0.5 for the address register's floor of a colour stored as a byte)
mad r1, v5, c75.yyyy, c86.xxxx
; the centre mirrored in y and z, plus the corner mirrored the same way
mov r0.xw, v0
mov r0.yz, -v0
mov a0.x, r1.z
mov r2, c[a0.x + 4]
add r0.x, r0.x, r2.x
add r0.yz, r0, -r2
mov r0.w, c75.x
; the tree's scale and offset
mov a0.x, r1.x
mad r0.xyz, r0.xyz, c[a0.x + 76].wwww, c[a0.x + 76].xyz
; sun light, at least the colour's alpha
dp3 r3.x, v3, c71
max r3.x, r3.x, v5.w
mad oD0, r3.xxxx, c73, c72
; fog from the clip-space depth
dp4 r4.x, r0, c2
add r4.x, r4.x, -c74.x
rcp r5.x, c74.z
mad oFog, -r4.x, r5.x, c75.x
dp4 oPos.x, r0, c0
dp4 oPos.y, r0, c1
dp4 oPos.z, r0, c2
dp4 oPos.w, r0, c3
mov oT0.xy, v7
