#!/usr/bin/env bash
# Writes two small fields of measured data for Quivera into OUT_DIR (default: the current
# folder): quivera-winds.nc, a NetCDF of eastward and northward wind (variables u10 and
# v10 with their standard_name, on a 2-degree longitude/latitude grid, a calm at the
# centre of a cyclone and a land hole), and quivera-winds-pair.tif, the same two
# components as the two bands of a GeoTIFF. Made with GDAL's own tools (gdal-bin) from a
# multidimensional VRT written here as text.
set -euo pipefail
OUT_DIR="${1:-.}"
mkdir -p "$OUT_DIR"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 31 x 21 nodes, longitude -30 to 30, latitude 20 to 60; a cyclone centred at (0, 40):
# u = -dy, v = dx scaled to 15 m/s at 10 degrees, calm at the centre; no data (-999) over
# a patch of land.
values() {  # component: u or v
  awk -v c="$1" 'BEGIN {
    first = 1
    for (j = 0; j < 21; j++) {
      lat = 20 + 2 * j
      for (i = 0; i < 31; i++) {
        lon = -30 + 2 * i
        dx = lon; dy = lat - 40
        r = sqrt(dx * dx + dy * dy)
        s = r == 0 ? 0 : 15 * (r / 10) * exp(1 - r / 10) / r
        value = c == "u" ? -dy * s : dx * s
        if (lon >= 16 && lon <= 24 && lat >= 22 && lat <= 28) value = -999
        printf "%s%.4f", first ? "" : " ", value
        first = 0
      }
    }
  }'
}

cat > "$work/winds.vrt" <<VRT
<VRTDataset>
  <Group name="/">
    <Dimension name="lat" size="21" type="HORIZONTAL_Y" indexingVariable="lat"/>
    <Dimension name="lon" size="31" type="HORIZONTAL_X" indexingVariable="lon"/>
    <Array name="lat">
      <DataType>Float64</DataType>
      <DimensionRef ref="lat"/>
      <RegularlySpacedValues start="20" increment="2"/>
      <Attribute name="units"><DataType>String</DataType><Value>degrees_north</Value></Attribute>
      <Attribute name="standard_name"><DataType>String</DataType><Value>latitude</Value></Attribute>
    </Array>
    <Array name="lon">
      <DataType>Float64</DataType>
      <DimensionRef ref="lon"/>
      <RegularlySpacedValues start="-30" increment="2"/>
      <Attribute name="units"><DataType>String</DataType><Value>degrees_east</Value></Attribute>
      <Attribute name="standard_name"><DataType>String</DataType><Value>longitude</Value></Attribute>
    </Array>
    <Array name="u10">
      <DataType>Float32</DataType>
      <DimensionRef ref="lat"/>
      <DimensionRef ref="lon"/>
      <NoDataValue>-999</NoDataValue>
      <Unit>m s-1</Unit>
      <InlineValues>$(values u)</InlineValues>
      <Attribute name="standard_name"><DataType>String</DataType><Value>eastward_wind</Value></Attribute>
    </Array>
    <Array name="v10">
      <DataType>Float32</DataType>
      <DimensionRef ref="lat"/>
      <DimensionRef ref="lon"/>
      <NoDataValue>-999</NoDataValue>
      <Unit>m s-1</Unit>
      <InlineValues>$(values v)</InlineValues>
      <Attribute name="standard_name"><DataType>String</DataType><Value>northward_wind</Value></Attribute>
    </Array>
  </Group>
</VRTDataset>
VRT

nc="$OUT_DIR/quivera-winds.nc"
tif="$OUT_DIR/quivera-winds-pair.tif"
for out in "$nc" "$tif"; do
  if [ -e "$out" ]; then echo "$out already exists: not overwritten" >&2; exit 1; fi
done
gdalmdimtranslate -q -of netCDF "$work/winds.vrt" "$nc"
gdalbuildvrt -q -separate "$work/pair.vrt" "NETCDF:\"$nc\":u10" "NETCDF:\"$nc\":v10"
gdal_translate -q -of GTiff "$work/pair.vrt" "$tif"
echo "wrote $nc and $tif"
