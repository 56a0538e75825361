# Fails when a folder of src/core includes a folder above it, or when the core includes a
# header of the system rather than of the C++ standard library (a name with "." or "/",
# such as <unistd.h> or <sys/stat.h>). The folders, lowest first:
#   platform       the ports to the user and the machine, and plain text helpers
#   model          the game's files and each section's state
#   session        the session that holds them, and USER.CON as the session writes it
#   maps_section, stats_section, delimiter
#                  the commands of each section (side by side: none includes another)
#   episode_core   start-up, Create Episode and the companion programs, over all sections
# Run as: cmake -DCORE_DIR=<src/core> -P CheckCoreLayers.cmake
set(rank_platform 0)
set(rank_model 1)
set(rank_session 2)
set(rank_maps_section 3)
set(rank_stats_section 3)
set(rank_delimiter 3)
set(rank_episode_core 4)

get_filename_component(CORE_DIR "${CORE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE "${CORE_DIR}" "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
if(NOT files)
    message(FATAL_ERROR "no sources under ${CORE_DIR}")
endif()
set(faults "")
foreach(file ${files})
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT DEFINED rank_${folder})
        string(APPEND faults "\n  ${file}: folder ${folder} has no place in the layers")
        continue()
    endif()
    file(STRINGS "${CORE_DIR}/${file}" system REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]*[./][^>]*>")
    foreach(line ${system})
        string(REGEX REPLACE "^[^<]*(<[^>]*>).*$" "\\1" header "${line}")
        string(APPEND faults "\n  ${file}: includes the system header ${header}")
    endforeach()
    file(STRINGS "${CORE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(NOT included MATCHES "/")
            string(APPEND faults "\n  ${file}: includes ${included} without its folder")
            continue()
        endif()
        string(REGEX MATCH "^[^/]+" target "${included}")
        if(target STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED rank_${target} OR NOT rank_${target} LESS rank_${folder})
            string(APPEND faults "\n  ${file}: includes ${included}, which is not below ${folder}")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "src/core includes against its layers:${faults}")
endif()
