; Hair meshes (the material program): skinned, lit by sun, ambient and three point lights, fogged.
vs_1_1
; c0-c3 skin root x view x projection (transposed), c4-c6 skin root world
; (transposed rows), c8-c10 shadow projection, c11 fog (w density), c12 sun
; direction, c13 sun colour, c14 ambient, c15-c23 three point lights
; (position, colour, attenuation), c24 camera, c26 on three rows per bone.
def c25, 1.442695, 1.0, 0.0, 0.5
def c7, 765.0, 0.5, 0.9, 0.1
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
dcl_normal v3
dcl_texcoord0 v4
; three bones: indices x 3 (+ 0.5 for the address register's floor), weights w0, w1, w2
mad r0, v2.zyxw, c7.xxxx, c7.yyyy
mov a0.x, r0.x
dp4 r2.x, v0, c[a0.x + 26]
dp4 r2.y, v0, c[a0.x + 27]
dp4 r2.z, v0, c[a0.x + 28]
mul r3.xyz, r2.xyz, v1.x
dp3 r5.x, v3, c[a0.x + 26]
dp3 r5.y, v3, c[a0.x + 27]
dp3 r5.z, v3, c[a0.x + 28]
mov a0.x, r0.y
dp4 r2.x, v0, c[a0.x + 26]
dp4 r2.y, v0, c[a0.x + 27]
dp4 r2.z, v0, c[a0.x + 28]
mad r3.xyz, r2.xyz, v1.y, r3.xyz
mov a0.x, r0.z
dp4 r2.x, v0, c[a0.x + 26]
dp4 r2.y, v0, c[a0.x + 27]
dp4 r2.z, v0, c[a0.x + 28]
mad r3.xyz, r2.xyz, v1.z, r3.xyz
mov r3.w, c25.y
dp4 oPos.x, r3, c0
dp4 oPos.y, r3, c1
dp4 oPos.z, r3, c2
dp4 oPos.w, r3, c3
; world position
dp4 r4.x, r3, c4
dp4 r4.y, r3, c5
dp4 r4.z, r3, c6
mov r4.w, c25.y
; sun and ambient
dp3 r8.w, r5, c12
max r8.w, r8.w, c25.z
min r8.w, r8.w, c25.y
mad r8, r8.w, c13, c14
; point light 1
add r6.xyz, c15.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c17.y, c17.x
mad r7.y, r6.w, c17.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c7.y, c7.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c7.z, c7.w
mul r7.z, r7.z, r7.y
mul r9, c16, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; point light 2
add r6.xyz, c18.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c20.y, c20.x
mad r7.y, r6.w, c20.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c7.y, c7.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c7.z, c7.w
mul r7.z, r7.z, r7.y
mul r9, c19, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; point light 3
add r6.xyz, c21.xyz, -r4.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.w
mul r7.x, r6.w, r7.w
mad r7.y, r7.x, c23.y, c23.x
mad r7.y, r6.w, c23.z, r7.y
rcp r7.y, r7.y
dp3 r7.z, r5, r6
mad r7.z, r7.z, c7.y, c7.y
mul r7.z, r7.z, r7.z
mad r7.z, r7.z, c7.z, c7.w
mul r7.z, r7.z, r7.y
mul r9, c22, r7.z
max r9, r9, c25.z
min r9, r9, c25.y
add r8, r8, r9
; diffuse = clamp(lighting, 0, 1), alpha 1
max r8, r8, c25.z
min r8, r8, c25.y
mov r8.w, c25.y
; fog = e^(-density x distance to the camera)
add r9.xyz, r4.xyz, -c24.xyz
dp3 r9.x, r9, r9
rsq r9.y, r9.x
mul r9.x, r9.x, r9.y
mul r9.x, r9.x, c11.w
mul r9.x, r9.x, -c25.x
exp oFog, r9.x
; shadow coordinates
dp3 r11.x, r4, c8
dp3 r11.y, r4, c9
add oT1.xy, r11.xy, c10.xy
mov oD0, r8
mov oT0.xy, v4.xy
mov oT2.xy, v4.xy
mov oT3.xy, v4.xy
