; Water waves lit by an ambient, a directional and a point light (wave weight: texture set 1 x).
vs_1_1
dcl_position v0
dcl_normal v1
dcl_color v2
dcl_texcoord0 v3
dcl_texcoord1 v4
dcl_texcoord2 v5
dcl_texcoord3 v6
; Two travelling sine waves: phase = coordinate x frequency + c19, wrapped
; into -pi..pi, sine by its series a - a^3/6 + a^5/120 - a^7/5040 (c17).
mul r0.x, v0.x, c28.y
mul r0.y, v0.y, c28.w
add r0.xy, r0.xy, c19.xy
mad r0.xy, r0.xy, c20.z, c20.w
frc r0.xy, r0.xy
mad r0.xy, r0.xy, c20.y, -c20.x
mul r1.xy, r0.xy, r0.xy
mul r2.xy, r0.xy, r1.xy
mul r3.xy, r2.xy, r1.xy
mul r4.xy, r3.xy, r1.xy
mul r5.xy, r0.xy, c17.x
mad r5.xy, r2.xy, c17.y, r5.xy
mad r5.xy, r3.xy, c17.z, r5.xy
mad r5.xy, r4.xy, c17.w, r5.xy
; z = -height + (amplitude x sine x + amplitude y sine y) x the weight
mul r5.x, r5.x, c28.x
mad r5.x, r5.y, c28.z, r5.x
mov r7, v0
mad r7.z, r5.x, v4.x, c21.z
dp4 oPos.x, r7, c2
dp4 oPos.y, r7, c3
dp4 oPos.z, r7, c4
dp4 oPos.w, r7, c5
; scrolled texture sets 0 and 1, sets 2 and 3 as they are
add oT0, v3, c23
add oT1, v4, c74
mov oT2, v5
mov oT3, v6
; linear fog from the clip depth of the displaced position
dp4 r8.z, r7, c4
mad oFog, -r8.z, c8.y, c8.x
; the normal in view space, unit length
dp3 r0.x, v1, c9
dp3 r0.y, v1, c10
dp3 r0.z, v1, c11
dp3 r0.w, r0, r0
rsq r0.w, r0.w
mul r0.xyz, r0.xyz, r0.w
; the directional light: half vector of its direction and the view direction
add r1.xyz, c40.xyz, c22.xyz
dp3 r1.w, r1, r1
rsq r1.w, r1.w
mul r1.xyz, r1.xyz, r1.w
dp3 r2.x, r0, c40
dp3 r2.y, r0, r1
mov r2.w, c73.w
lit r3, r2
; the point light in view space
dp4 r1.x, r7, c13
dp4 r1.y, r7, c14
dp4 r1.z, r7, c15
add r2.xyz, c45.xyz, -r1.xyz
dp3 r2.w, r2, r2
rsq r4.w, r2.w
mul r2.xyz, r2.xyz, r4.w
; attenuation 1 / (constant + linear d + quadratic d^2)
mul r4.x, r2.w, r4.w
mad r4.y, r4.x, c49.y, c49.x
mad r4.y, r2.w, c49.z, r4.y
rcp r4.z, r4.y
; half vector of the eye and light directions
dp3 r1.w, r1, r1
rsq r1.w, r1.w
mul r1.xyz, -r1.xyz, r1.w
add r1.xyz, r1.xyz, r2.xyz
dp3 r1.w, r1, r1
rsq r1.w, r1.w
mul r1.xyz, r1.xyz, r1.w
dp3 r5.x, r0, r2
dp3 r5.y, r0, r1
mov r5.w, c73.w
lit r6, r5
mul r6.yz, r6.yz, r4.z
mul r8, c70, c42
mul r9, c69, c65
add r9, r9, c46
mad r9, r3.y, r8, r9
mul r8, c70, c47
mad oD0.xyz, r6.y, r8, r9
mov oD0.w, v2.w
mul r8, c71, c43
mul r8, r3.z, r8
mul r9, c71, c48
mad oD1, r6.z, r9, r8
