# name                 libraries
fieldview_fuzzer(isoline_mesh_reader  isoline_model)
