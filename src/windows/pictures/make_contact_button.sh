#!/bin/sh
# Draws the about window's contact button picture (77 x 22, 8-bit RGB, no
# alpha): a rounded light-blue face with white corners, a blue outline that
# deepens downwards, a pale inner rim, a plain speech bubble at the left and
# the lettering at the right. Needs ImageMagick and WenQuanYi Micro Hei.
# Usage: make_contact_button.sh [out.png]
set -eu
out=${1:-contact_button.png}
convert -size 77x22 xc:white +antialias \
  \( -size 77x22 gradient:'rgb(133,207,242)-rgb(106,190,237)' \) \
  \( -size 77x22 xc:black -fill white -draw 'roundrectangle 0,0 76,21 3,3' \) \
  -composite \
  -fill 'rgb(200,236,255)' -draw 'roundrectangle 1,1 75,20 2,2' \
  \( -size 73x18 gradient:'rgb(226,245,255)-rgb(188,227,250)' \) -geometry +2+2 -composite \
  -fill white -stroke 'rgb(52,140,204)' -strokewidth 1 \
  -draw 'polygon 7,13 6,18 12,14' \
  -draw 'ellipse 13,9.5 8,5.5 0,360' \
  -stroke none -fill 'rgb(52,140,204)' \
  -draw 'rectangle 9,9 10,10' -draw 'rectangle 13,9 14,10' -draw 'rectangle 17,9 18,10' \
  -antialias -font WenQuanYi-Micro-Hei -pointsize 13 -fill 'rgb(12,50,69)' \
  -draw "text 27,16 'QQ交谈'" \
  -strip -define png:exclude-chunks=date,time PNG24:"$out"
