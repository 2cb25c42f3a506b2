# Sources kept out of the unity batches, each compiled on its own: they define helpers in an
# anonymous namespace (or macros) under the same names as another file of their target, which
# is fine for separate translation units but clashes once the files share one.
set(vl_unity_excluded
    designer/dialogs/cross_band_editor.cpp
    designer/dialogs/page_options_form.cpp
    designer/dictionary/dict_form.cpp
    designer/dictionary/dict_form_variables.cpp
    designer/dictionary/dict_values.cpp
    designer/dictionary/fields_window.cpp
    designer/dictionary/insert_fields_form.cpp
    designer/editors/editor_form1.cpp
    designer/files/about_form.cpp
    designer/files/template_forms.cpp
    designer/inspector/insp_form.cpp
    designer/window/designer_form_pages.cpp
    designer/window/ui_texts.cpp
    engine/page/page_geometry.cpp
    engine/prepare/page_forming.cpp
    engine/printing/print_job.cpp
    engine/progress/progress_form.cpp
    engine/printing/switch_printer.cpp
    engine/report/template_format.cpp
    engine/script/compiler_statements.cpp
    platform/graphics/font_metrics.cpp
    platform/imaging/icon_graphic.cpp
    platform/imaging/metafile_graphic.cpp
    platform/imaging/metafile_records.cpp
    preview/progress/progress_dialog.cpp
    preview/window/find_form.cpp
    preview/window/preview_layout.cpp
    preview/window/preview_paint.cpp
    preview/window/print_form.cpp
    tests/designer/settings/designer_prefs_test.cpp
    tests/engine/memo/text_wrap_test.cpp
    tests/engine/prepare/record_buffer_test.cpp
    tests/engine/printing/print_job_test.cpp
    tests/platform/imaging/jpeg_test.cpp
    tests/platform/imaging/metafile_drawing_test.cpp
    tests/platform/number_format_test.cpp
    tests/platform/variant_test.cpp
)

# Source properties belong to the folder whose CMakeLists.txt makes the target: every folder
# of the build is named (tests and bench only when they are built).
set(vl_source_folders platform engine preview designer shell)
foreach(folder IN ITEMS tests bench tools/envelopes)
  get_directory_property(added DIRECTORY ${PROJECT_SOURCE_DIR} SUBDIRECTORIES)
  if(${PROJECT_SOURCE_DIR}/${folder} IN_LIST added)
    list(APPEND vl_source_folders ${folder})
  endif()
endforeach()
list(TRANSFORM vl_unity_excluded PREPEND ${PROJECT_SOURCE_DIR}/)
set_source_files_properties(${vl_unity_excluded} DIRECTORY ${vl_source_folders}
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The designer's benchmarks each set their sizes in constants of the same names.
if(TARGET designer_bench)
  set_target_properties(designer_bench PROPERTIES UNITY_BUILD OFF)
endif()
