; Skinned body meshes, with projected-shadow coordinates.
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
dcl_normal v3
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
; the normal turned by the first bone only
dp3 r5.x, v3, c[a0.x + 27]
dp3 r5.y, v3, c[a0.x + 28]
dp3 r5.z, v3, c[a0.x + 29]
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
; world position
dp4 r4.x, r3, c4
dp4 r4.y, r3, c5
dp4 r4.z, r3, c6
mov r4.w, c25.y
; sun and ambient
dp3 r8.w, r5, c13
max r8.w, r8.w, c25.z
min r8.w, r8.w, c25.y
mad r8, r8.w, c14, c15
; point light 1: wrap (0.5 N.l + 0.5)^2 x 0.9 + 0.1, attenuation 1 / (c + l d + q d^2)
add r6.xyz, c16.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c18.y, c18.x
mad r7.y, r6.w, c18.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c26.y, c26.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c26.z, c26.w
mul r7.z, r7.z, r7.y
mul r9, c17, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; point light 2: wrap (0.5 N.l + 0.5)^2 x 0.9 + 0.1, attenuation 1 / (c + l d + q d^2)
add r6.xyz, c19.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c21.y, c21.x
mad r7.y, r6.w, c21.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c26.y, c26.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c26.z, c26.w
mul r7.z, r7.z, r7.y
mul r9, c20, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; point light 3: wrap (0.5 N.l + 0.5)^2 x 0.9 + 0.1, attenuation 1 / (c + l d + q d^2)
add r6.xyz, c22.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c24.y, c24.x
mad r7.y, r6.w, c24.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c26.y, c26.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c26.z, c26.w
mul r7.z, r7.z, r7.y
mul r9, c23, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; diffuse = clamp(sun + ambient + lights, 0, 1) x tint, alpha 1
max r8, r8, c25.z
min r8, r8, c25.y
mul r8, r8, c11
mov oD0.xyz, r8.xyz
mov oD0.w, c25.y
; fog = e^(-density x |clip|)
dp4 r9.x, r10, r10
rsq r9.y, r9.x
mul r9.x, r9.x, r9.y
mul r9.x, r9.x, c12.w
mul r9.x, r9.x, -c25.x
exp oFog, r9.x
mov oT0.xy, v4.xy
; shadow coordinates
dp3 r11.x, r4, c8
dp3 r11.y, r4, c9
add oT1.xy, r11.xy, c10.xy
