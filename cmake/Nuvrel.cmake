# Helpers shared by every folder's CMakeLists.txt.

# The checked build (sanitizers on, the one CI runs) makes shared libraries:
# each of its test programs would otherwise carry its own copy of every
# instrumented library below it, some 5 GB over all programs, and take long to
# link. Release and fuzz builds keep static ones.
if(NUVREL_SANITIZE AND NOT NUVREL_FUZZ)
  set(NUVREL_LIBRARY_TYPE SHARED)
else()
  set(NUVREL_LIBRARY_TYPE STATIC)
endif()

# nuvrel_library(NAME SOURCES ... DEPS ...): one library per folder.
function(nuvrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${NUVREL_LIBRARY_TYPE} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# nuvrel_link_archives(TARGET ARCHIVES name... [WITH lib...]): with
# NUVREL_STATIC_LIBS, a program whose NUVREL_STATIC_LIBS property is on (the
# app) links the static archives lib<name>.a (in that order) and the
# libraries after WITH that they need in place of the imported TARGET's
# shared objects; every other program keeps those.
function(nuvrel_link_archives target)
  if(NOT NUVREL_STATIC_LIBS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "ARCHIVES;WITH" ${ARGN})
  set(static "$<BOOL:$<TARGET_PROPERTY:NUVREL_STATIC_LIBS>>")
  set(libraries)
  foreach(name ${ARG_ARCHIVES})
    find_library(NUVREL_ARCHIVE_${name} lib${name}.a REQUIRED)
    list(APPEND libraries "$<${static}:${NUVREL_ARCHIVE_${name}}>")
  endforeach()
  foreach(library ${ARG_WITH})
    list(APPEND libraries "$<${static}:${library}>")
  endforeach()
  get_target_property(shared ${target} INTERFACE_LINK_LIBRARIES)
  foreach(library ${shared})
    list(APPEND libraries "$<$<NOT:${static}>:${library}>")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

# nuvrel_test(NAME SOURCES ... DEPS ... [SHARDS N]): one GoogleTest executable, registered
# with CTest as N entries that each run a share of its tests in one process
# (GoogleTest's sharding), so CTest starts a few processes per program, not one
# per test. A failing entry prints the failed tests' names and output.
set(NUVREL_TEST_SHARDS 3 CACHE STRING "CTest entries per test program")
function(nuvrel_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${NUVREL_TEST_SHARDS})
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    # Tests run in the build folder: what they read of the project (the
    # assets, the tour) they find by the paths the build gives them.
    add_test(NAME ${name}/${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${shard} PROPERTIES TIMEOUT 600
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# nuvrel_folder(NAME DEPS ... [TEST_DEPS ...] [EXCLUDE ...]): a folder shared by several hands.
# Every *.cpp but *_test.cpp in the folder and its subfolders (but those with a
# CMakeLists.txt of their own) goes into the library NAME,
# every *_test.cpp into NAME_test, so adding a file needs no edit here. EXCLUDE names
# files (relative to the folder) that other targets of the folder build.
function(nuvrel_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  # A subfolder with a CMakeLists.txt of its own is a library of its own (an
  # earlier one in the build order, such as a subsystem's service): its files
  # stay out of this one.
  foreach(file ${all_sources})
    get_filename_component(dir ${file} DIRECTORY)
    while(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      if(EXISTS ${dir}/CMakeLists.txt)
        list(REMOVE_ITEM all_sources ${file})
        list(REMOVE_ITEM test_sources ${file})
        break()
      endif()
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
  endforeach()
  set(sources ${all_sources})
  if(test_sources)
    list(REMOVE_ITEM sources ${test_sources})
  endif()
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    list(REMOVE_ITEM test_sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    nuvrel_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    # A folder whose first sources are still to come.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(test_sources)
    nuvrel_test(${name}_test SOURCES ${test_sources} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# The project's targets, folder by folder in the order they were added.
function(_nuvrel_targets out)
  set(all "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# nuvrel_write_link_graph(FILE): one line per target of the project, for
# scripts/check_links.py: name, type, the folder of its CMakeLists.txt and its
# sources (relative to the project root), and its direct link dependencies,
# tab-separated, lists joined by ';'. Called at the end of the root
# CMakeLists.txt, once every target is defined.
function(nuvrel_write_link_graph file)
  set(lines "")
  _nuvrel_targets(targets)
  foreach(target ${targets})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(sources "")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    elseif(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(sources ${target} SOURCES)
      get_target_property(links ${target} LINK_LIBRARIES)
    else()
      continue()
    endif()
    if(NOT links)
      set(links "")
    endif()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    string(APPEND lines "${target}\t${type}\t${folder}\t${sources}\t${links}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# nuvrel_unity_batches(HEADER): with NUVREL_UNITY, each target's sources
# are compiled in a few batches, unity files that include them; the sources of
# a target that reach HEADER (scripts/unity_batches.py follows the includes)
# are batched apart from the rest. With HEADER the screen base, an edit of it
# or of any header only screens include rebuilds the screens' batches alone,
# not the models and views batched beside them. A target keeps the number of
# batches NUVREL_UNITY_BATCH_SIZE gives it (the screens' share first), so a
# full build compiles no more batches than one batch per that many sources; a
# kind with fewer than a quarter batch of sources is not split off, as its own
# batch would cost more than rebuilding it. Called once every target is
# defined; the split is worked out at configure time, so an include added
# later costs only batching until the next configure.
#
# The unity files are written here, not by CMake's UNITY_BUILD, which
# includes each source by its absolute path: these name it from the project
# root (an include directory of every target), so the same file compiles to
# the same object in another checkout and ccache's direct mode finds it.
function(nuvrel_unity_batches header)
  if(NOT NUVREL_UNITY)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/unity_batches.py ${header} ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE reaching COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" reaching "${reaching}")
  set(size ${NUVREL_UNITY_BATCH_SIZE})
  math(EXPR least "${size} / 4")
  _nuvrel_targets(targets)
  foreach(target ${targets})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(near "")
    set(far "")
    foreach(source ${sources})
      if(source MATCHES "\\.(cpp|cc|cxx)$")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
        if(relative IN_LIST reaching)
          list(APPEND near ${path})
        else()
          list(APPEND far ${path})
        endif()
      endif()
    endforeach()
    list(LENGTH near nears)
    list(LENGTH far fars)
    if(nears EQUAL 0 AND fars EQUAL 0)
      continue()
    endif()
    math(EXPR total "(${nears} + ${fars} + ${size} - 1) / ${size}")
    if(nears LESS least OR fars LESS least)
      _nuvrel_unity_files(${target} all ${total} ${near} ${far})
    else()
      math(EXPR near_batches "(${nears} + ${size} - 1) / ${size}")
      math(EXPR far_batches "${total} - ${near_batches}")
      if(far_batches LESS 1)
        set(far_batches 1)
      endif()
      _nuvrel_unity_files(${target} near ${near_batches} ${near})
      _nuvrel_unity_files(${target} far ${far_batches} ${far})
    endif()
  endforeach()
endfunction()

# Spreads the sources evenly over BATCHES unity files named KIND0.cpp,
# KIND1.cpp, ... in the target's build folder, which the target compiles in
# their stead. A file is rewritten only when its text changes, so a configure
# that batches as before rebuilds nothing.
function(_nuvrel_unity_files target kind batches)
  list(LENGTH ARGN count)
  math(EXPR last "${batches} - 1")
  foreach(batch RANGE ${last})
    set(text_${batch} "/* Written by nuvrel_unity_batches (cmake/Nuvrel.cmake). */\n")
  endforeach()
  set(index 0)
  foreach(source ${ARGN})
    math(EXPR batch "${index} * ${batches} / ${count}")
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} NORMALIZE inside)
    if(inside)
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE name)
    else()
      set(name ${source})
    endif()
    string(APPEND text_${batch} "#include \"${name}\"\n")
    math(EXPR index "${index} + 1")
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  foreach(batch RANGE ${last})
    set(file ${binary_dir}/unity/${target}/${kind}${batch}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${text_${batch}}" @ONLY)
    target_sources(${target} PRIVATE ${file})
  endforeach()
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
