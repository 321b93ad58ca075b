# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker into the site with its cache named after this
# build: the first 16 hex digits of a SHA-256 over the names and SHA-256s of
# the site's other files, so that any change to them gives a new cache.
#   cmake -DSITE=<site dir> -DTEMPLATE=<sw.js> -P stamp_service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file ${files})
  if(NOT IS_DIRECTORY ${SITE}/${file})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@SITE_VERSION@" ${version} text "${text}")
file(WRITE ${SITE}/sw.js.new "${text}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
