; Water waves, unlit: the vertex colour (wave weight: texture set 1 x).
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
; linear fog from the clip depth of the undisplaced position
dp4 r8.z, v0, c4
mad oFog, -r8.z, c8.y, c8.x
mov oD0, v2
