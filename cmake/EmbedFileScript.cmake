# Writes the bytes of IN as a C++ array SYMBOL into the header OUT.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT} "#pragma once\n// Generated from ${IN}; do not edit.\n\ninline constexpr unsigned char ${SYMBOL}[] = {\n  ${bytes}\n};\n")
