; Skinned meshes into the dynamic shadow texture: flat grey.
vs_1_1
; c0-c3 skin root x view x projection (transposed), c4-c6 skin root world
; (transposed rows), c8-c10 shadow projection, c11 tint, c12 fog (w density),
; c13 sun direction, c14 sun colour, c15 ambient, c16-c24 three point lights
; (position, colour, attenuation), c27 on three rows per bone.
def c25, 1.442695, 1.0, 0.0, 0.75
def c26, 765.0, 0.5, 0.9, 0.1
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
dcl_texcoord0 v4
; bone indices x 3 (+ 0.5 for the address register's floor); w3 = 1 - w0 - w1 - w2
mad r0, v2.zyxw, c26.xxxx, c26.yyyy
dp3 r1.w, v1.xyz, c25.yyy
add r1.w, c25.y, -r1.w
mov a0.x, r0.x
dp4 r2.x, v0, c[a0.x + 27]
dp4 r2.y, v0, c[a0.x + 28]
dp4 r2.z, v0, c[a0.x + 29]
mul r3.xyz, r2.xyz, v1.x
mov a0.x, r0.y
dp4 r2.x, v0, c[a0.x + 27]
dp4 r2.y, v0, c[a0.x + 28]
dp4 r2.z, v0, c[a0.x + 29]
mad r3.xyz, r2.xyz, v1.y, r3.xyz
mov a0.x, r0.z
dp4 r2.x, v0, c[a0.x + 27]
dp4 r2.y, v0, c[a0.x + 28]
dp4 r2.z, v0, c[a0.x + 29]
mad r3.xyz, r2.xyz, v1.z, r3.xyz
mov a0.x, r0.w
dp4 r2.x, v0, c[a0.x + 27]
dp4 r2.y, v0, c[a0.x + 28]
dp4 r2.z, v0, c[a0.x + 29]
mad r3.xyz, r2.xyz, r1.w, r3.xyz
mov r3.w, c25.y
; clip position
dp4 r10.x, r3, c0
dp4 r10.y, r3, c1
dp4 r10.z, r3, c2
dp4 r10.w, r3, c3
mov oPos, r10
mov oD0, c25.wwww
mov oT0.xy, v4.xy
