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
