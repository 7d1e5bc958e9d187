# qv_embed_file(<target> <file> <symbol>): makes the bytes of <file> available
# to <target> as `inline constexpr unsigned char <symbol>[]` in the generated
# header "embedded/<symbol>.h", so layout tables can refer to them at compile
# time.
function(qv_embed_file target file symbol)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded_include/embedded)
  set(header ${out_dir}/${symbol}.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${header} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFileScript.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFileScript.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/embedded_include)
endfunction()
