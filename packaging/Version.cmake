# The version of the installed suite and the instant it is dated by.
#
# LAB_PACKAGE_VERSION is the project's version followed by the number of
# commits up to the one built (1.0.246): every later commit gives a higher
# version, so a rebuilt package installs over the one before it, and a new
# project version (1.1.N) is higher than every build of the old one.
# LAB_SOURCE_DATE_EPOCH is the time of that commit, in seconds since 1970:
# what the package's files, manual pages and metadata are dated by, so two
# builds of one commit give the same package whenever they run.
#
# Outside a git checkout (a source archive) both come from
# packaging/debian/changelog's latest entry: its version and its date.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog lab_changelog_head LIMIT_COUNT 1)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog lab_changelog_signature
     REGEX "^ -- " LIMIT_COUNT 1)
if(NOT lab_changelog_head MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/debian/changelog: no version in the latest entry")
endif()
set(lab_changelog_version ${CMAKE_MATCH_1})
if(NOT lab_changelog_signature MATCHES ">  (.+)$")
  message(FATAL_ERROR "packaging/debian/changelog: no date in the latest entry's signature line")
endif()
set(lab_changelog_date "${CMAKE_MATCH_1}")

find_package(Git QUIET)
set(lab_commits "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE lab_commits OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE lab_git_failed ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE lab_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE LAB_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE lab_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(lab_git_failed OR NOT lab_commits MATCHES "^[0-9]+$" OR NOT lab_commit_time MATCHES "^[0-9]+$")
    set(lab_commits "")
  endif()
endif()

if(lab_commits)
  set(LAB_PACKAGE_VERSION ${PROJECT_VERSION}.${lab_commits})
  set(LAB_SOURCE_DATE_EPOCH ${lab_commit_time})
  set(LAB_PACKAGE_NEW_ENTRY ON)
  # A new commit changes the version: configure again when HEAD moves.
  if(EXISTS ${lab_git_dir}/logs/HEAD)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lab_git_dir}/logs/HEAD)
  endif()
else()
  message(STATUS "Not a git checkout: the package's version and date are the changelog's")
  set(LAB_PACKAGE_VERSION ${lab_changelog_version})
  set(LAB_PACKAGE_NEW_ENTRY OFF)
  find_program(DATE_PROGRAM date REQUIRED)
  execute_process(COMMAND ${DATE_PROGRAM} -u -d "${lab_changelog_date}" +%s
                  OUTPUT_VARIABLE LAB_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
# A builder's own date (Debian's tools set it) comes first.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(LAB_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
if(lab_changelog_version STREQUAL LAB_PACKAGE_VERSION)
  set(LAB_PACKAGE_NEW_ENTRY OFF)
endif()

set(lab_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${LAB_SOURCE_DATE_EPOCH})
string(TIMESTAMP LAB_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP LAB_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${lab_saved_epoch}")
message(STATUS "Package version ${LAB_PACKAGE_VERSION}, dated ${LAB_RELEASE_DATE}")
