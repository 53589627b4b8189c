# site_worker.cmake -- writes the site's service worker, sw.js, from its template
#
#   cmake -DVERSION=V -DSITE=DIR -DFILES=a;b;... -DTEMPLATE=sw.js.in -P site_worker.cmake
#
# The worker keeps FILES (paths below DIR) in a cache named after VERSION and a
# digest of the files' contents, so that a new version, and a new build of the
# same version, both reach the pages that were kept from an older one.
foreach(name VERSION SITE FILES TEMPLATE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "site_worker.cmake needs -D${name}=...")
  endif()
endforeach()

set(digests "")
set(PUDWIG_SITE_FILES_JS "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND PUDWIG_SITE_FILES_JS "\n  '${file}',")
endforeach()
string(SHA256 PUDWIG_SITE_BUILD "${digests}")
string(SUBSTRING ${PUDWIG_SITE_BUILD} 0 12 PUDWIG_SITE_BUILD)
set(PUDWIG_VERSION ${VERSION})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
