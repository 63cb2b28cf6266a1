# The suite's deliverables: one folder each, inside its Layout folder of app/
# (app/shared/KtUtils, app/ledger/BuchhaltDialog, ...); docs/modules.md maps
# subsystem -> deliverable -> folder.

# The run-time and framework libraries every module builds on; the screen is
# not among them.
add_library(kontora_module_base INTERFACE)
target_link_libraries(kontora_module_base INTERFACE
  rt_host rt_br rt_dlg QVXFORM QVXClass rt_db rt_wux rt_res rt_rtf rt_utils rt_win)

# kontora_module(<Name> [DEPS <deliverables...>] [TEST_LIBS <targets...>] [TEST_ONLY])
# Builds the deliverable <Name> of the calling folder:
# - a static library <Name> of every *.cpp of the folder and of its sub-folders
#   (one per subsystem), tests/ excepted; the folder's parent is the include
#   root, so callers write #include "<Name>/queries.h". A folder without
#   sources (a resource library) gives an INTERFACE library.
# - its resources resources/*.rsc as the module instance <Name>, with the ids
#   header "ids/<Name>.h" (cmake/Resources.cmake);
# - its forms forms/*.txt compiled into form libraries <build>/forms/<stem>.frm;
# - its tests tests/*.cpp as the program <Name>_tests, linked with the module
#   as a whole and with the fixture company (app/fixture), and a test that
#   every SQL text the module registers prepares on that company;
# - its registration with the host: the host program links every module
#   that is not TEST_ONLY as a whole archive, so that the module's
#   namespace-scope qvx::ModuleRegistration reaches the registry.
# Qt is refused among the DEPS: a module's logic never talks to the screen
# (the layering test refuses Qt headers below app/ as well).
function(kontora_module name)
  cmake_parse_arguments(KM "TEST_ONLY" "" "DEPS;TEST_LIBS" ${ARGN})
  foreach(dep IN LISTS KM_DEPS)
    if(dep MATCHES "^Qt" OR dep STREQUAL "rt_qtui" OR dep STREQUAL "QVXClassQt")
      message(FATAL_ERROR "kontora_module(${name}): ${dep} is a screen library; module logic stays without Qt")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  if(sources)
    add_library(${name} STATIC ${sources})
    kontora_batched(${name})
    target_include_directories(${name} PUBLIC ${parent})
    target_link_libraries(${name} PUBLIC kontora_module_base ${KM_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${parent})
    target_link_libraries(${name} INTERFACE kontora_module_base ${KM_DEPS})
  endif()

  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.rsc)
  if(resources)
    kontora_resources(${name} ${name} ${resources})
  endif()

  file(GLOB forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.txt)
  foreach(form IN LISTS forms)
    get_filename_component(stem ${form} NAME_WE)
    kontora_form_library(${name}_form_${stem} ${form} ${CMAKE_BINARY_DIR}/forms/${stem}.frm)
  endforeach()

  if(NOT KM_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY KONTORA_MODULES ${name})
    set_property(GLOBAL APPEND PROPERTY KONTORA_FORM_SOURCES ${forms})
  endif()

  if(sources)
    set(whole "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  else()
    set(whole ${name})
  endif()
  # Tests that draw through the Qt faces compile as Qt code does.
  set(qt "")
  if("rt_qtui" IN_LIST KM_TEST_LIBS OR "QVXClassQt" IN_LIST KM_TEST_LIBS)
    set(qt QT)
  endif()
  # The tests print through the suite's default form library (host/).
  kontora_tests(${whole} ${qt} PROGRAM ${name}_tests EXTRA_LIBS FixtureCompany ${KM_TEST_LIBS}
    EXTRA_SOURCES ${CMAKE_SOURCE_DIR}/app/fixture/module_queries_test.cpp
    DEFINITIONS KONTORA_MODULE="${name}" KONTORA_FORMS="${CMAKE_BINARY_DIR}/bin/formular.frm")
  if(TARGET ${name}_tests)
    add_dependencies(${name}_tests default_forms)
  endif()
endfunction()

# Links every module into a program as a whole archive (the host program).
function(kontora_link_modules target)
  get_property(modules GLOBAL PROPERTY KONTORA_MODULES)
  # The modules come bottom-up; linked top-down, a module that others name
  # in their DEPS follows them and appears once on the link line.
  list(REVERSE modules)
  foreach(module IN LISTS modules)
    get_target_property(type ${module} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
      # Other modules name it in their DEPS without the feature; it stays whole.
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${module} WHOLE_ARCHIVE)
    else()
      target_link_libraries(${target} PRIVATE ${module})
    endif()
  endforeach()
endfunction()

# kontora_pages(<Name>)
# The HTML pages of the deliverable (html/* of the calling folder) go beside
# the program, into the folder "html" of the program folder, where GetPagePath
# finds them; the tests of <Name> learn the program folder as
# KONTORA_PROGRAM_FOLDER. A changed page is copied again by the next build.
function(kontora_pages name)
  file(GLOB pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/html/*)
  foreach(page ${pages})
    get_filename_component(file ${page} NAME)
    configure_file(${page} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/html/${file} COPYONLY)
  endforeach()
  if(TARGET ${name}_tests)
    target_compile_definitions(${name}_tests PRIVATE KONTORA_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  endif()
endfunction()
