# The maker's addresses, settings of the build. The About window, the data-file update, the installer and
# the data file's "later version" message all take them from here (through the generated maker.h).
# Override any of them at configure time: cmake -DKUC_WEBSITE_URL=... .
set(KUC_WEBSITE_URL "http://www.kavrin.example/" CACHE STRING "The maker's web-site address")
set(KUC_EMAIL "sales@kavrin.example" CACHE STRING "The maker's e-mail address")
set(KUC_DOWNLOAD1_URL "http://www.kavrin.example/system/kuc1a.bin" CACHE STRING "First remote data file URL")
# The second is also the built-in fallback that the data-file update tries when the settings hold no URL.
set(KUC_DOWNLOAD2_URL "http://mirror1.kavrin.example/system/kuc1a.bin" CACHE STRING
    "Second remote data file URL, and the fallback when the settings hold none")
set(KUC_DOWNLOAD3_URL "http://mirror2.kavrin.example/system/kuc1a.bin" CACHE STRING "Third remote data file URL")
# The maker's public key for signed updates (kuc-remote keygen's NAME.pub, 32 bytes). With it the build
# puts it in the program folder as update.pub, the medium carries it and the converter takes only remote
# files signed with its secret key; empty (the default), updates need no signature.
set(KUC_UPDATE_PUBLIC_KEY "" CACHE FILEPATH "The maker's public key (NAME.pub) the update trusts; empty: none")
set(KUC_SHIPS_UPDATE_KEY false)
if(KUC_UPDATE_PUBLIC_KEY)
  if(NOT EXISTS "${KUC_UPDATE_PUBLIC_KEY}" OR IS_DIRECTORY "${KUC_UPDATE_PUBLIC_KEY}")
    message(FATAL_ERROR "KUC_UPDATE_PUBLIC_KEY: no file ${KUC_UPDATE_PUBLIC_KEY}")
  endif()
  file(SIZE "${KUC_UPDATE_PUBLIC_KEY}" kuc_update_key_size)
  if(NOT kuc_update_key_size EQUAL 32)
    message(FATAL_ERROR "KUC_UPDATE_PUBLIC_KEY: ${KUC_UPDATE_PUBLIC_KEY} is ${kuc_update_key_size} bytes, "
                        "not the 32 of a public key (kuc-remote keygen -o NAME writes NAME.pub)")
  endif()
  set(KUC_SHIPS_UPDATE_KEY true)
endif()
