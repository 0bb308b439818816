# The nine level scenes, as ffmpeg filter graphs. Sourced by tools/make-media.
#
# scene_N DURATION prints a graph that ends in the label [scene]: 320 x 240,
# 15 frames a second, RGB or YUV, DURATION seconds. Every picture is computed
# from formulas, lavfi's own generators with fixed seeds, and DejaVu glyphs.
# The title ("Level N", "You win!") is added afterwards by the caller.
#
# Many scenes compute one grey value per pixel with geq at half size, then
# turn it into colour through a palette (lutrgb on the grey copied to RGB)
# and scale up: smooth fields lose nothing and it is four times cheaper.
# blend works plane by plane: both its inputs are made planar RGB (gbrp)
# first, or a screen or lighten would be applied to the colour-difference
# planes as well and tint the whole picture.

FONT_SANS=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
FONT_BOLD=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# frac(sin(a*12.9898+b*78.233)*43758.5453): a pseudo-random value in [0,1)
# from two numbers, for geq expressions. Keeps its work in geq variable $3.
hash2() { printf 'st(%s,sin((%s)*12.9898+(%s)*78.233)*43758.5453);ld(%s)-floor(ld(%s))' "$3" "$1" "$2" "$3" "$3"; }

# Level 1: ocean plasma. Four interfering waves, one of them a ripple from a
# wandering centre; navy to cyan with pale crests.
scene_1() {
  local d=$1
  printf '%s' "color=c=black:s=160x120:r=15:d=$d,format=gray,"
  printf '%s' "geq=lum='st(0,sin(X/13+T*0.9)+sin(Y/9-T*0.6)+sin((X+Y)/17+T*0.45)"
  printf '%s' "+sin(hypot(X-80-45*sin(T*0.23),Y-60-35*cos(T*0.31))/8-T*1.1));"
  printf '%s' "128+127*sin(ld(0)*PI/2)',"
  printf '%s' "format=rgb24,lutrgb=r='10+235*pow(val/255\,4)':g='30+200*pow(val/255\,1.6)':b='90+165*pow(val/255\,0.7)',"
  printf '%s' "hue=h='25*sin(2*PI*t/$d)',scale=320:240:flags=bicubic[scene]"
}

# Level 2: sunset gradients. A slowly turning four-colour gradient, a soft
# sun that rises and sets, and bands of warm light drifting across.
scene_2() {
  local d=$1
  printf '%s' "gradients=s=320x240:r=15:d=$d:n=4:c0=0x2a0a3c:c1=0xa02a6a:c2=0xf07a32:c3=0xffd27a:"
  printf '%s' "x0=0:y0=0:x1=320:y1=240:speed=0.003:type=linear:seed=2,format=gbrp[g0];"
  printf '%s' "color=c=black:s=160x120:r=15:d=$d,format=gray,"
  printf '%s' "geq=lum='st(0,hypot(X-80-50*sin(2*PI*T/$d),Y-75+40*sin(PI*T/$d)));"
  printf '%s' "clip(255*exp(-ld(0)*ld(0)/500)+90*exp(-ld(0)/30)"
  printf '%s' "+120*pow(0.5+0.5*sin(Y/7+2.5*sin(X/37+T*0.35)+T*0.8),6)*(0.6+0.4*sin(X/23-T*0.5)),0,255)',"
  printf '%s' "scale=320:240:flags=bicubic,format=gbrp,lutrgb=r='val':g='val*0.8':b='val*0.5'[glow];"
  printf '%s' "[g0][glow]blend=all_mode=screen[scene]"
}

# Level 3: a dive into the Mandelbrot set towards the seahorse valley. The
# escape count, taken as grey, goes through a teal and gold palette; the set
# itself stays ink blue.
scene_3() {
  local d=$1 frames=$(( $1 * 15 ))
  printf '%s' "mandelbrot=s=320x240:r=15:maxiter=800:start_x=-0.743643887037151:start_y=0.131825904205330:"
  printf '%s' "start_scale=2.5:end_scale=0.0012:end_pts=$frames:outer=normalized_iteration_count:inner=black,"
  printf '%s' "trim=duration=$d,format=gray,format=gbrp,"
  printf '%s' "lutrgb=r='20+235*pow(val/255\\,2.2)':g='30+210*pow(val/255\\,0.9)':b='40+120*abs(sin(val/255*PI))',"
  printf '%s' "hue=h='20*sin(2*PI*t/$d)'[scene]"
}

# Level 4: a cellular automaton. Rule 90 grows Sierpinski triangles from a
# few seed cells; they scroll up a row at a time as gold mosaic tiles over a
# slow violet swell.
scene_4() {
  local d=$1
  printf '%s' "cellauto=s=40x30:r=3.75:rule=90:p='1         1          1         1':full=1,"
  printf '%s' "format=gray,scale=320:240:flags=neighbor,fps=15,vflip,trim=duration=$d,format=gray[ca];"
  printf '%s' "color=c=black:s=320x240:r=15:d=$d,format=gray,geq=lum='if(lt(mod(X,8),1)+lt(mod(Y,8),1),90,255)'[grid];"
  printf '%s' "[ca][grid]blend=all_mode=multiply,format=gbrp,"
  printf '%s' "lutrgb=r='val*0.95':g='val*0.7':b='val*0.25'[tiles];"
  printf '%s' "color=c=black:s=80x60:r=15:d=$d,format=gray,geq=lum='70+50*sin(Y/10+T*0.7)*cos(X/14-T*0.4)',"
  printf '%s' "scale=320:240:flags=bicubic,format=gbrp,lutrgb=r='val*0.5':g='val*0.1':b='val*0.7'[bg];"
  printf '%s' "[tiles][bg]blend=all_mode=screen,hue=h='35*sin(2*PI*t/$d)'[scene]"
}

# Level 5: the Game of Life on a 80 x 60 torus, ten generations a second;
# live cells lime, the dead leaving a green moss that fades, with a glow.
# A soup settles down within half a minute, so a new one (its own seed)
# fades in every 15 seconds.
scene_5() {
  local d=$1 k seg=16 parts=$(( ($1 + 14) / 15 )) prev=l0
  for ((k = 0; k < parts; k++)); do
    printf '%s' "life=s=80x60:r=10:rule=B3/S23:ratio=0.25:seed=$((5 + k)):mold=10:"
    printf '%s' "life_color=0xc8ff60:death_color=0x0a2a18:mold_color=0x041008,"
    printf '%s' "fps=15,trim=duration=$seg,setpts=PTS-STARTPTS,format=gbrp[l$k];"
  done
  for ((k = 1; k < parts; k++)); do
    printf '%s' "[$prev][l$k]xfade=transition=fade:duration=1:offset=$((k * (seg - 1)))[x$k];"
    prev=x$k
  done
  printf '%s' "[$prev]scale=320:240:flags=neighbor,trim=duration=$d,format=gbrp,split[m0][m1];"
  printf '%s' "[m1]gblur=sigma=5[mg];[m0][mg]blend=all_mode=screen,hue=h='40*sin(2*PI*t/$d)'[scene]"
}

# Level 6: a molten tunnel. Checkered rings rush towards the viewer while
# the tunnel twists and its mouth wanders; the far end is dark.
scene_6() {
  local d=$1
  printf '%s' "color=c=black:s=160x120:r=15:d=$d,format=gray,"
  printf '%s' "geq=lum='st(0,X-80-28*sin(T*0.5));st(1,Y-60-18*sin(T*0.37));st(2,hypot(ld(0),ld(1))+1);"
  printf '%s' "st(3,150/ld(2)+T*1.6);st(4,atan2(ld(1),ld(0))*5/PI+T*0.3+0.8*sin(T*0.21));"
  printf '%s' "255*pow(min(1,ld(2)/45),1.5)*(0.15+0.85*pow(0.5+0.5*sin(ld(3)*PI)*sin(ld(4)*PI),1.2))',"
  printf '%s' "format=gbrp,lutrgb=r='255*pow(val/255\\,0.55)':g='230*pow(val/255\\,1.5)':b='160*pow(val/255\\,3.5)',"
  printf '%s' "hue=h='-25+35*sin(2*PI*t/$d)',scale=320:240:flags=bicubic[scene]"
}

# Level 7: a starfield. Three layers of stars drift left at one, two and
# three pixels a frame over a slow blue and magenta nebula; stars twinkle.
scene_7() {
  local d=$1 e=""
  # One layer: cells of 8 x 8 pixels, about one in nine holds a star at a
  # place of its own; speed $1, brightness $2, star size $3 (1 or 2), id $4.
  layer() {
    local xx="(X+N*$1)"
    printf '%s' "st(0,floor($xx/8));st(1,floor(Y/8));st(2,$(hash2 "ld(0)+$4*131" "ld(1)" 3));"
    printf '%s' "if(lt(ld(2),0.11),"
    printf '%s' "$2*(0.75+0.25*sin(T*4+ld(2)*300))"
    printf '%s' "*eq(floor(mod($xx,8)/$3),floor(mod(ld(2)*997,6)/$3))"
    printf '%s' "*eq(floor(mod(Y,8)/$3),floor(mod(ld(2)*571,6)/$3)),0)"
  }
  e="$(layer 1 110 1 0)+$(layer 2 190 2 1)+$(layer 3 255 2 2)"
  printf '%s' "color=c=black:s=320x240:r=15:d=$d,format=gray,geq=lum='clip($e,0,255)',format=gbrp[stars];"
  printf '%s' "color=c=black:s=80x60:r=15:d=$d,format=gray,"
  printf '%s' "geq=lum='st(0,sin((X+T*2)/9+sin(Y/7+T*0.1))*sin(Y/11-T*0.05)+0.6*sin((X-Y)/13+T*0.07));clip(40+50*ld(0),0,255)',"
  printf '%s' "scale=320:240:flags=bicubic,format=gbrp,lutrgb=r='val*0.45':g='val*0.2':b='val',hue=h='50*sin(2*PI*t/$d)',format=gbrp[neb];"
  printf '%s' "[neb][stars]blend=all_mode=screen[scene]"
}

# Level 8: playing cards tumbling down over green baize. Each card is drawn
# once (white face, a suit in the middle, its rank in a corner), then spun
# and dropped along its own path; the baize has a faint weave and a vignette.
scene_8() {
  local d=$1 i n=14 suit rank colour x0 y0 vy spin sway prev=felt
  local suits=('♠' '♥' '♣' '♦') ranks=(A K Q J 10 9 8 7)
  printf '%s' "color=c=black:s=320x240:r=15:d=0.0667,format=gray,"
  printf '%s' "geq=lum='st(0,hypot(X-160,Y-120)/200);"
  printf '%s' "(150+10*sin(X*0.9+Y*0.6)*sin(X*0.7-Y*1.1))*(1-0.75*ld(0)*ld(0))',"
  printf '%s' "format=gbrp,lutrgb=r='val*0.12':g='val*0.62':b='val*0.30',"
  printf '%s' "loop=loop=-1:size=1,trim=duration=$d,setpts=N/15/TB[felt];"
  for ((i = 0; i < n; i++)); do
    suit=${suits[i % 4]}; rank=${ranks[(i * 3) % 8]}
    if (( i % 2 )); then colour=0xc8102e; else colour=0x161616; fi
    x0=$(( (i * 97 + 23) % 300 - 10 )); y0=$(( (i * 151) % 320 ))
    vy=$(( 22 + (i * 37) % 30 )); spin=$(( (i % 3 + 1) * ((i % 2) * 2 - 1) * 23 ))
    sway=$(( 8 + (i * 13) % 20 ))
    printf '%s' "color=c=white:s=34x48:r=15:d=0.0667,format=rgba,"
    printf '%s' "drawbox=x=0:y=0:w=34:h=48:color=0x9a9a9a:t=1,"
    printf '%s' "drawtext=fontfile=$FONT_SANS:text='$suit':fontsize=26:fontcolor=$colour:x=(w-tw)/2:y=(h-th)/2+3,"
    printf '%s' "drawtext=fontfile=$FONT_BOLD:text='$rank':fontsize=11:fontcolor=$colour:x=3:y=3,"
    printf '%s' "pad=64:64:15:8:color=black@0,loop=loop=-1:size=1,trim=duration=$d,setpts=N/15/TB,"
    printf '%s' "rotate=a='$spin*PI/180*t+$i':c=none:ow=64:oh=64[c$i];"
    printf '%s' "[$prev][c$i]overlay=x='$x0+$sway*sin(t*0.6+$i)':y='mod($y0+$vy*t\\,320)-72':format=rgb"
    if (( i == n - 1 )); then printf '%s' "[scene]"; else printf '%s' "[o$i];"; fi
    prev=o$i
  done
}

# Level 9, the win: fireworks. Three independent streams of bursts, each a
# ring of sparks that spreads, slows, falls and fades, painted in gold,
# rose and aqua; trails come from letting each frame fade into the next.
scene_9() {
  local d=$1 k e period offset
  local colours=("r='val':g='val*0.8':b='val*0.35'" "r='val':g='val*0.35':b='val*0.55'" "r='val*0.35':g='val':b='val*0.9'")
  for k in 0 1 2; do
    period=$(( 23 + k * 4 )); offset=$(( k * 9 ))
    # burst index in 0, its age in 1, spark offsets from the centre in 3 and 4
    e="st(0,floor((T*10+$offset)/$period));st(1,(T*10+$offset-ld(0)*$period)/10);"
    e+="st(5,$(hash2 "ld(0)" "$k+1" 6));st(6,$(hash2 "ld(0)+7" "$k+3" 7));"
    e+="st(3,X-40-240*ld(5));st(4,Y-30-100*ld(6)-9*ld(1)*ld(1));"
    e+="st(2,hypot(ld(3),ld(4)));st(7,70*(1-exp(-2.6*ld(1))));"
    # only pixels near the sparks pay for the rest (if() is lazy)
    e+="if(lt(ld(2),ld(7)+6),st(8,atan2(ld(4),ld(3)));"
    e+="clip(300*pow(max(0,1-ld(1)/($period/10)),1.5)*("
    e+="exp(-pow(ld(2)-ld(7),2)/3)*pow(0.5+0.5*cos(ld(8)*16+ld(0)),24)"
    e+="+0.8*exp(-pow(ld(2)-0.6*ld(7),2)/3)*pow(0.5+0.5*cos(ld(8)*10+ld(0)+1.5),24)"
    e+="+exp(-ld(2)*ld(2)/(20*(ld(1)+0.02)))*max(0,1-4*ld(1))),0,255),0)"
    printf '%s' "color=c=black:s=320x240:r=15:d=$d,format=gray,geq=lum='$e',lagfun=decay=0.86,"
    printf '%s' "format=gbrp,lutrgb=${colours[k]}[fw$k];"
  done
  printf '%s' "color=c=black:s=80x60:r=15:d=$d,format=gray,geq=lum='14+30*Y/60',scale=320:240,format=gbrp,"
  printf '%s' "lutrgb=r='val*0.2':g='val*0.2':b='val*0.9'[sky];"
  printf '%s' "[fw0][fw1]blend=all_mode=lighten[fa];[fa][fw2]blend=all_mode=lighten,split[fb][fc];"
  printf '%s' "[fc]gblur=sigma=3[fg];[fb][fg]blend=all_mode=screen[fx];"
  printf '%s' "[sky][fx]blend=all_mode=screen[scene]"
}
