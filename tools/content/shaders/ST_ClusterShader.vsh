; Tree-cluster branches and fronds: up to ten trees in one geometry, each
; vertex scaled and moved by its tree's table entry (red = tree / 64), lit by
; the sun and three point lights.
; c0-c3 world-view-projection (transposed), c4-c6 world (transposed rows),
; c8 fog (start, far, far - start, depth fraction), c9 sun direction,
; c10 ambient term, c11 sun term, c12-c20 three point lights (position,
; colour, attenuation factors constant, linear, quadratic), c21-c30 tree table.
vs_1_1
def c7, 64.0, 1.0, -1.0, 0.0
def c31, 0.5, 0.0, 0.0, 0.0
dcl_position v0
dcl_normal v3
dcl_color v5
dcl_texcoord0 v7
; the tree's number (+ 0.5 for the address register's floor of a byte)
mad r0.x, v5.x, c7.x, c31.x
mov a0.x, r0.x
mul r1.xyz, v0.xyz, c7.yzz
mad r1.xyz, r1.xyz, c[a0.x + 21].wwww, c[a0.x + 21].xyz
mov r1.w, c7.y
; world position and the mirrored normal
dp4 r2.x, r1, c4
dp4 r2.y, r1, c5
dp4 r2.z, r1, c6
mul r3.xyz, v3.xyz, c7.yzz
; sun
dp3 r4.x, r3, c9
max r4.x, r4.x, c7.w
min r4.x, r4.x, c7.y
mad r5, c11, r4.xxxx, c10
; point light 1
add r6.xyz, c12, -r2.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.wwww
mov r8.x, c7.y
mul r8.y, r6.w, r7.w
mov r8.z, r6.w
dp3 r8.w, r8.xyz, c14.xyz
rcp r8.w, r8.w
dp3 r9.x, r3, r6
max r9.x, r9.x, c7.w
min r9.x, r9.x, c7.y
mul r9.x, r9.x, r8.w
mul r10, c13, r9.xxxx
max r10, r10, c7.wwww
min r10, r10, c7.yyyy
add r5, r5, r10
; point light 2
add r6.xyz, c15, -r2.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.wwww
mul r8.y, r6.w, r7.w
mov r8.z, r6.w
dp3 r8.w, r8.xyz, c17.xyz
rcp r8.w, r8.w
dp3 r9.x, r3, r6
max r9.x, r9.x, c7.w
min r9.x, r9.x, c7.y
mul r9.x, r9.x, r8.w
mul r10, c16, r9.xxxx
max r10, r10, c7.wwww
min r10, r10, c7.yyyy
add r5, r5, r10
; point light 3
add r6.xyz, c18, -r2.xyz
dp3 r6.w, r6, r6
rsq r7.w, r6.w
mul r6.xyz, r6.xyz, r7.wwww
mul r8.y, r6.w, r7.w
mov r8.z, r6.w
dp3 r8.w, r8.xyz, c20.xyz
rcp r8.w, r8.w
dp3 r9.x, r3, r6
max r9.x, r9.x, c7.w
min r9.x, r9.x, c7.y
mul r9.x, r9.x, r8.w
mul r10, c19, r9.xxxx
max r10, r10, c7.wwww
min r10, r10, c7.yyyy
add r5, r5, r10
mov r5.w, c7.y
mov oD0, r5
; fog from the clip-space depth
dp4 r11.x, r1, c2
add r11.x, r11.x, -c8.x
rcp r11.y, c8.z
mad oFog, -r11.x, r11.y, c7.y
dp4 oPos.x, r1, c0
dp4 oPos.y, r1, c1
dp4 oPos.z, r1, c2
dp4 oPos.w, r1, c3
mov oT0.xy, v7
