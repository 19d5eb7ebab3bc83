# name                 libraries
fieldview_fuzzer(terrava_data_file    terrava_model)
fieldview_fuzzer(isoline_mesh_reader  isoline_contour isoline_model)
fieldview_fuzzer(quivera_formula      quivera_formula)
fieldview_fuzzer(quivera_field_file   quivera_field)
fieldview_fuzzer(raster_reader        platform_raster)
