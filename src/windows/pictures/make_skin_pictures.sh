#!/bin/sh
# Redraws the skin's pictures in this folder with ImageMagick: the title-band
# icon and the four faces of the skinned button. The PNG files are committed;
# run this only to change them.
set -eu
cd "$(dirname "$0")"
png() { convert "$@" -strip -define png:exclude-chunks=date,time "PNG32:$OUT"; }

# A round cartoon face on a transparent surround, drawn at 16 x 16 in the band.
OUT=window_icon.png png -size 225x228 xc:none \
  -fill 'rgb(255,206,84)' -stroke 'rgb(138,86,28)' -strokewidth 9 \
  -draw 'circle 112,114 112,10' \
  -stroke none -fill 'rgb(255,226,140)' -draw 'ellipse 96,62 42,22 0,360' \
  -fill 'rgb(62,40,26)' -draw 'ellipse 80,98 13,19 0,360' -draw 'ellipse 145,98 13,19 0,360' \
  -fill white -draw 'circle 84,91 84,85' -draw 'circle 149,91 149,85' \
  -fill 'rgba(236,102,96,0.55)' -draw 'ellipse 56,138 17,11 0,360' \
  -draw 'ellipse 169,138 17,11 0,360' \
  -fill none -stroke 'rgb(120,52,22)' -strokewidth 9 -draw 'arc 70,106 155,172 25,155'

# Button faces, 45 x 25, at alpha 179 (70.2 %), stretched to the button by
# their 2-pixel rims: a face shading from <top> to <bottom> in a 1-pixel frame.
face() {  # face <top> <bottom> <frame>
  png -size 43x23 "gradient:$1-$2" -bordercolor "$3" -border 1 \
    -alpha set -channel A -evaluate set 70.2% +channel
}
# The same with its frame drawn opaque over the translucent face.
face_opaque_frame() {  # face_opaque_frame <top> <bottom> <frame>
  png -size 43x23 "gradient:$1-$2" -bordercolor "$3" -border 1 \
    -alpha set -channel A -evaluate set 70.2% +channel \
    +antialias -fill none -stroke "$3" -strokewidth 1 -draw 'rectangle 0,0 44,24'
}
OUT=button_normal.png face 'rgb(250,251,253)' 'rgb(229,237,240)' 'rgb(170,178,189)'
OUT=button_over.png face 'rgb(219,220,221)' 'rgb(219,220,221)' 'rgb(170,178,189)'
OUT=button_pressed.png face 'rgb(198,199,200)' 'rgb(198,199,200)' 'rgb(170,178,189)'
OUT=button_disabled.png face_opaque_frame 'rgb(201,202,203)' 'rgb(190,196,198)' 'rgb(154,154,154)'
