; The full-screen quad of the water simulation: c2-c5 world-view-projection
; (transposed); four texture coordinates, the vertex's own plus the offsets
; c60 to c63 of the pass.
vs_1_1
dcl_position v0
dcl_texcoord v1
dp4 oPos.x, v0, c2
dp4 oPos.y, v0, c3
dp4 oPos.z, v0, c4
dp4 oPos.w, v0, c5
add oT0, v1, c60
add oT1, v1, c61
add oT2, v1, c62
add oT3, v1, c63
