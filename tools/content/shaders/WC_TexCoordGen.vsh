; Blend meshes laid out in the unit square, drawn with a fixed view.
; c2-c5 view-projection (transposed), c30 (0, 0.5, -1, 1),
; c35 texture offset, c36 position scale.
vs_1_1
dcl_position v0
dcl_color v1
mul r0, v0, c36
dp4 oPos.x, r0, c2
dp4 oPos.y, r0, c3
dp4 oPos.z, r0, c4
dp4 oPos.w, r0, c5
; texture coordinate 0 = (x, 1 - y, z, w) of the position, minus the offset
mov r1, v0
add r1.y, c30.w, -v0.y
add oT0, r1, -c35
; the vertex colour's blue in all four channels
mov oD0, v1.z
