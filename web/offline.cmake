# The site as an installable app that works offline, and the page in one
# file: a web app manifest and home-screen icons per edition, then
# (web/pack-site.mjs, once every file of the site is there) the service worker
# sw.js, named after a digest of the site and holding each file's SHA-256,
# and ${CMAKE_BINARY_DIR}/drivecalc.html, the whole page in one file that
# opens from disk.
find_program(DRIVECALC_NODE node REQUIRED)

set(icons "")
foreach(letter IN LISTS DRIVECALC_EDITION_LETTERS)
  set(EDITION_LETTER ${letter})
  set(EDITION_NAME drivecalc-${letter})
  set(EDITION_TITLE "${DRIVECALC_TITLE_${letter}}")
  configure_file(page/manifest.webmanifest.in ${site}/${EDITION_NAME}.webmanifest @ONLY)
  foreach(size 32 192 512)
    set(icon ${PROJECT_SOURCE_DIR}/assets/icons/${size}x${size}/${EDITION_NAME}.png)
    list(APPEND icons ${site}/icons/${EDITION_NAME}-${size}.png)
    add_custom_command(OUTPUT ${site}/icons/${EDITION_NAME}-${size}.png
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon} ${site}/icons/${EDITION_NAME}-${size}.png
      DEPENDS ${icon} VERBATIM)
  endforeach()
endforeach()

# The pair pictures stand for the working folder's files: not kept with the
# site (the page keeps the last copy it read, kept.js); the one file holds
# them and the stored scheme.
set(pack_pictures "")
foreach(file IN LISTS site_files)
  get_filename_component(name ${file} NAME)
  if(file MATCHES "/assets/pairs/")
    list(APPEND pack_pictures --read ${name})
  elseif(name MATCHES "^scheme")
    list(APPEND pack_pictures --embed ${name})
  endif()
endforeach()

add_custom_command(OUTPUT ${site}/sw.js ${CMAKE_BINARY_DIR}/drivecalc.html
  COMMAND ${DRIVECALC_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/pack-site.mjs
    --site ${site} --worker ${CMAKE_CURRENT_SOURCE_DIR}/page/sw.js
    --single ${CMAKE_BINARY_DIR}/drivecalc.html
    ${pack_pictures}
  DEPENDS drivecalc_web drivecalc_site ${icons}
    ${CMAKE_CURRENT_SOURCE_DIR}/pack-site.mjs ${CMAKE_CURRENT_SOURCE_DIR}/page/sw.js
    ${CMAKE_CURRENT_SOURCE_DIR}/page/manifest.webmanifest.in
    ${site_files}
  VERBATIM)
add_custom_target(drivecalc_offline ALL DEPENDS ${site}/sw.js ${CMAKE_BINARY_DIR}/drivecalc.html)
