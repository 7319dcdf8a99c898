; Reflective water: two travelling sine waves lift the surface, and the
; 3 x 2 bump matrix that perturbs the reflection lookup goes out in texture
; sets 2 and 3, weakened at grazing angles.
; c1 one, c2-c5 world-view-projection (transposed), c6 the eye in model
; space, c8 fog, c17 sine series, c19 phases, c20 (pi, 2pi, 1/2pi, 0.5),
; c21 (0, 0, -height, 0), c28 (amplitude x, frequency x, amplitude y,
; frequency y), c29 (0, 0.5, 1, 2), c52 display scale, c53 offset scale,
; c54 a tiny length that keeps a vertical view direction finite.
vs_1_1
dcl_position v0
dcl_texcoord0 v1
dcl_texcoord1 v2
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
mul r5.x, r5.x, c28.x
mad r5.x, r5.y, c28.z, r5.x
; z = -height + the waves x the weight in texture set 1's x
mov r7, v0
mad r7.z, r5.x, v2.x, c21.z
dp4 oPos.x, r7, c2
dp4 oPos.y, r7, c3
dp4 oPos.z, r7, c4
dp4 oPos.w, r7, c5
; linear fog from the clip depth of the undisplaced position
dp4 r8.z, v0, c4
mad oFog, -r8.z, c8.y, c8.x
mov oT0, v1
; V: unit vector from the vertex to the eye
add r0.xyz, c6.xyz, -v0.xyz
dp3 r0.w, r0, r0
rsq r0.w, r0.w
mul r0.xyz, r0.xyz, r0.w
; w = 1 - |V.z|; (x', y') the unit vector of V's x and y
max r1.x, r0.z, -r0.z
add r1.x, c1.x, -r1.x
mul r2.xy, r0.xy, r0.xy
add r2.w, r2.x, r2.y
max r2.w, r2.w, c54.x
rsq r2.w, r2.w
mul r2.xy, r0.xy, r2.w
; f = max(0, 1 - 2 w^4 display scale) x offset scale
mul r1.y, r1.x, r1.x
mul r1.z, r1.y, r1.y
mul r1.z, r1.z, c52.x
mad r1.z, -r1.z, c29.w, c1.x
max r1.z, r1.z, c29.x
mul r1.z, r1.z, c53.x
mul r3.xy, r2.xy, r1.z
; rows (f x', f y', 0.5 + w^2/2 x') and (f y', -f x', 0.5 + w^2/2 y')
mul r1.w, r1.y, c29.y
mad r4.z, r1.w, r2.x, c29.y
mad r5.z, r1.w, r2.y, c29.y
mov r4.xy, r3.xy
mov r5.x, r3.y
mov r5.y, -r3.x
mov oT2.xyz, r4.xyz
mov oT3.xyz, r5.xyz
; the view direction as the diffuse colour
mad oD0, r0, c29.y, c29.y
