# The two payees of the printed order form, settings of the wizard: payee A for orders from the United
# Kingdom (a name and three address lines: street; town, province and postal code; country), payee B for
# all others (a name and seven lines: street, locality, town, county, nation, postcode, country).
# Override at configure time, the lines as a CMake list: cmake -DKUC_PAYEE_A_ADDRESS="a;b;c" .
set(KUC_PAYEE_A_NAME "Robert Kavrin" CACHE STRING "The payee of orders from the United Kingdom")
set(KUC_PAYEE_A_ADDRESS "12 Mill Lane;Hebden Bridge, West Yorkshire HX7 8AB;United Kingdom" CACHE STRING
    "Payee A's three address lines")
set(KUC_PAYEE_B_NAME "Glyn Morgan" CACHE STRING "The payee of orders from elsewhere")
set(KUC_PAYEE_B_ADDRESS "Ty Newydd, Heol y Plas;Llanfair;Caernarfon;Gwynedd;Wales;LL55 1AA;United Kingdom"
    CACHE STRING "Payee B's seven address lines")
