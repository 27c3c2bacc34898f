target_sources(parvix_core PRIVATE
    src/platform/text.cpp
    src/platform/gbkcodec.cpp
    src/platform/gb18030iconv.cpp
    src/platform/runenvironment.cpp
    src/platform/paths.cpp
    src/platform/files.cpp
    src/platform/pagecharset.cpp
    src/platform/pageshape.cpp
    src/platform/programexit.cpp
)

target_sources(parvix_ui PRIVATE
    src/platform/codeeditor.cpp
    src/platform/formwidgets.cpp
    src/platform/editboxaccessible.cpp
    src/platform/formwindow.cpp
    src/platform/formbuilder.cpp
    src/platform/formcontrols.cpp
    src/platform/formmenus.cpp
    src/platform/htmlview.cpp
    src/platform/lessonpicture.cpp
    src/platform/pictures.cpp
    src/platform/svgdrawing.cpp
    src/platform/skinengine.cpp
    src/platform/uilanguage.cpp
    src/platform/userdialogs.cpp
)

# The codec's two-byte pair tables, made at build time with the system's iconv by a program of
# ours, so the program carries them as read-only data instead of working them out at start.
add_executable(parvix_gbk_table_maker src/platform/gbktablemaker.cpp src/platform/gb18030iconv.cpp)
target_compile_options(parvix_gbk_table_maker PRIVATE -Wall -Wextra)
set(PARVIX_GBK_PAIR_TABLE ${CMAKE_BINARY_DIR}/generated/gbkpairtable.cpp)
add_custom_command(OUTPUT ${PARVIX_GBK_PAIR_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND parvix_gbk_table_maker ${PARVIX_GBK_PAIR_TABLE}
    DEPENDS parvix_gbk_table_maker
    COMMENT "Making the GBK pair tables" VERBATIM)
target_sources(parvix_core PRIVATE ${PARVIX_GBK_PAIR_TABLE})
