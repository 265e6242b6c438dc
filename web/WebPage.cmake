# The page: orchard-tumble.html with its .js, .wasm and the packed content (.data), in ORCHARD_WEB_OUT.
set(ORCHARD_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")
set(web_shell ${CMAKE_SOURCE_DIR}/web/shell.html)
set(web_library ${CMAKE_SOURCE_DIR}/web/page-library.js)
set_target_properties(orchard-tumble PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${ORCHARD_WEB_OUT})
target_link_options(orchard-tumble PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:--shell-file ${web_shell}" "SHELL:--js-library ${web_library}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "-sEXPORTED_FUNCTIONS=_main,_orchard_best_score,_orchard_drops,_orchard_score,_orchard_fruits,_orchard_saved_score,_orchard_saved_fruits,_orchard_page_hidden,_orchard_tuning_fetched,_malloc,_free"
    "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,addRunDependency,removeRunDependency")
set_property(TARGET orchard-tumble APPEND PROPERTY LINK_DEPENDS ${web_shell} ${web_library}
             ${CMAKE_SOURCE_DIR}/web/library-funcs.json)
