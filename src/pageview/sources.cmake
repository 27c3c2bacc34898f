target_include_directories(parvix_core PUBLIC src/pageview)
target_sources(parvix_core PRIVATE
    src/pageview/pagecharset.cpp
    src/pageview/pageshape.cpp
)

target_sources(parvix_ui PRIVATE
    src/pageview/htmlview.cpp
    src/pageview/lessonpicture.cpp
)
