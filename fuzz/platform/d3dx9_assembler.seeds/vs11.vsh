vs_1_1
dcl_position v0
dcl_texcoord1 v3
m4x4 oPos, v0, c0
mov oD0, c4
mov r0, c[a0.x + 5]
