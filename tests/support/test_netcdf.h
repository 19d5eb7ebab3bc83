#pragma once
// Small NetCDF files written by the tests themselves through GDAL's multidimensional
// API: variables over (time, y, x) or (y, x), packed with a scale and an offset, with
// units and a time axis in a calendar, as model output comes.

#include <cpl_error.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct TestVariable {
    std::string name = "sst";
    std::vector<double> values;  // steps x rows x columns, each step's northern row first
    GDALDataType type = GDT_Float32;
    std::optional<double> scale;
    std::optional<double> offset;
    std::optional<double> fill;  // _FillValue, in packed units
    std::string units;
    std::string longName;
    std::string standardName;
    bool timed = true;  // over (time, y, x); otherwise (y, x)
};

struct TestNetcdf {
    int columns = 3;
    int rows = 2;
    std::vector<double> times = {0.0};  // the time axis' values, one a step
    std::string timeUnits = "days since 2000-01-01 00:00:00";
    std::string calendar;           // empty: no calendar attribute
    double x0 = 100.0, dx = 10.0;   // x of the first pixel centre, pixel width
    double y0 = 490.0, dy = -20.0;  // y of the first (northern) row's centre, -pixel height
    std::vector<TestVariable> variables;
};

// Writes the fixture at path as NetCDF; fails the test if GDAL cannot.
inline void writeTestNetcdf(const std::string& path, const TestNetcdf& fixture) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("netCDF");
    ASSERT_NE(driver, nullptr);
    std::unique_ptr<GDALDataset> file(
        driver->CreateMultiDimensional(path.c_str(), nullptr, nullptr));
    ASSERT_NE(file, nullptr) << CPLGetLastErrorMsg();
    const std::shared_ptr<GDALGroup> root = file->GetRootGroup();
    const auto numbers = GDALExtendedDataType::Create(GDT_Float64);
    const auto text = GDALExtendedDataType::CreateString();
    const auto stringAttribute = [&](const std::shared_ptr<GDALMDArray>& array,
                                     const std::string& name, const std::string& value) {
        if (value.empty()) return;
        auto attribute = array->CreateAttribute(name, {}, text);
        ASSERT_NE(attribute, nullptr);
        attribute->Write(value.c_str());
    };
    const auto axis = [&](const std::string& name, std::size_t size,
                          const std::vector<double>& values, const std::string& units,
                          const std::string& axisName, const std::string& standardName) {
        auto dimension = root->CreateDimension(name, std::string(), std::string(), size);
        auto array = root->CreateMDArray(name, {dimension}, numbers);
        EXPECT_NE(array, nullptr) << CPLGetLastErrorMsg();
        const GUInt64 start = 0;
        const std::size_t count = size;
        array->Write(&start, &count, nullptr, nullptr, numbers, values.data());
        stringAttribute(array, "units", units);
        stringAttribute(array, "axis", axisName);
        stringAttribute(array, "standard_name", standardName);
        return std::make_pair(dimension, array);
    };
    std::vector<double> xs, ys;
    for (int c = 0; c < fixture.columns; ++c) xs.push_back(fixture.x0 + c * fixture.dx);
    for (int r = 0; r < fixture.rows; ++r) ys.push_back(fixture.y0 + r * fixture.dy);
    auto [time, timeArray] =
        axis("time", fixture.times.size(), fixture.times, fixture.timeUnits, "T", "time");
    stringAttribute(timeArray, "calendar", fixture.calendar);
    auto [y, yArray] = axis("y", ys.size(), ys, "m", "Y", "projection_y_coordinate");
    auto [x, xArray] = axis("x", xs.size(), xs, "m", "X", "projection_x_coordinate");
    for (const TestVariable& v : fixture.variables) {
        std::vector<std::shared_ptr<GDALDimension>> dimensions = {y, x};
        if (v.timed) dimensions.insert(dimensions.begin(), time);
        const auto type = GDALExtendedDataType::Create(v.type);
        auto array = root->CreateMDArray(v.name, dimensions, type);
        ASSERT_NE(array, nullptr) << CPLGetLastErrorMsg();
        const auto numberAttribute = [&](const char* name, std::optional<double> value,
                                         const GDALExtendedDataType& as) {
            if (!value) return;
            auto attribute = array->CreateAttribute(name, {}, as);
            ASSERT_NE(attribute, nullptr);
            attribute->Write(*value);
        };
        numberAttribute("_FillValue", v.fill, type);
        numberAttribute("scale_factor", v.scale, numbers);
        numberAttribute("add_offset", v.offset, numbers);
        stringAttribute(array, "units", v.units);
        stringAttribute(array, "long_name", v.longName);
        stringAttribute(array, "standard_name", v.standardName);
        std::vector<GUInt64> start(dimensions.size(), 0);
        std::vector<std::size_t> count = {ys.size(), xs.size()};
        if (v.timed) count.insert(count.begin(), fixture.times.size());
        std::size_t total = 1;
        for (std::size_t n : count) total *= n;
        ASSERT_EQ(v.values.size(), total) << v.name;
        ASSERT_TRUE(
            array->Write(start.data(), count.data(), nullptr, nullptr, numbers, v.values.data()))
            << CPLGetLastErrorMsg();
    }
}
