target_sources(parvix_core PRIVATE
    src/platform/text.cpp
    src/platform/gbkcodec.cpp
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
