// A raster reads only what the user named: no network driver for a local file, and no
// file it refers to outside its own folder, no raw view of a file's bytes, no address
// on the network, unless the caller allows sources. Each test writes its hostile files
// itself; a listener on 127.0.0.1 proves that no request left the process.

#include <arpa/inet.h>
#include <cpl_conv.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/raster/raster_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_rasters.h"

namespace raster {
namespace {

// A socket listening on 127.0.0.1 at a free port; connectionCount() counts the clients
// that reached it, without answering any.
class Listener {
public:
    Listener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(socket_, 64) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no listener on 127.0.0.1";
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~Listener() {
        if (socket_ >= 0) ::close(socket_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::string url(const std::string& file) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + file;
    }
    int connectionCount() const {
        int count = 0;
        for (int client; (client = ::accept(socket_, nullptr, nullptr)) >= 0; ++count)
            ::close(client);
        return count;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

std::string vrtOf(const std::string& band) {
    return "<VRTDataset rasterXSize=\"3\" rasterYSize=\"2\">\n"
           "  <GeoTransform>100, 10, 0, 500, 0, -20</GeoTransform>\n" +
           band + "</VRTDataset>\n";
}

std::string simpleBand(const std::string& source, bool relative) {
    return "  <VRTRasterBand dataType=\"Float32\" band=\"1\">\n"
           "    <SimpleSource>\n"
           "      <SourceFilename relativeToVRT=\"" +
           std::string(relative ? "1" : "0") + "\">" + source +
           "</SourceFilename>\n"
           "      <SourceBand>1</SourceBand>\n"
           "    </SimpleSource>\n"
           "  </VRTRasterBand>\n";
}

std::string rawBand(const std::string& source) {
    return "  <VRTRasterBand dataType=\"Byte\" band=\"1\" subClass=\"VRTRawRasterBand\">\n"
           "    <SourceFilename relativetoVRT=\"0\">" +
           source +
           "</SourceFilename>\n"
           "    <ImageOffset>0</ImageOffset><PixelOffset>1</PixelOffset>"
           "<LineOffset>3</LineOffset>\n"
           "  </VRTRasterBand>\n";
}

void writeSmallRaster(const std::string& path) {
    TestRaster fixture;
    fixture.values = {1, 2, 3, 4, 5, 6};
    writeTestRaster(path, fixture);
}

TEST(RasterSources, FilesBesideOrBelowTheRasterOpen) {
    TempDir folder;
    std::filesystem::create_directory(folder.path() / "tiles");
    writeSmallRaster(folder.file("tiles/a.tif"));
    writeSmallRaster(folder.file("b.tif"));
    const std::string below = folder.write("below.vrt", vrtOf(simpleBand("tiles/a.tif", true)));
    const std::string beside =
        folder.write("beside.vrt", vrtOf(simpleBand(folder.file("b.tif"), false)));
    for (const std::string& path : {below, beside}) {
        const RasterResult read = readRaster(path);
        ASSERT_TRUE(read.ok) << read.reason;
        EXPECT_EQ(read.grid.maxValue, 6);
        EXPECT_TRUE(read.refusedSource.empty());
    }
}

TEST(RasterSources, EverythingElseIsRefusedNamingWhatItRefersTo) {
    TempDir folder;
    TempDir elsewhere;
    writeSmallRaster(elsewhere.file("far.tif"));
    writeSmallRaster(folder.file("near.tif"));
    std::filesystem::create_directory(folder.path() / "sub");
    std::filesystem::create_symlink(elsewhere.file("far.tif"), folder.file("link.tif"));
    folder.write("wms.xml",
                 "<GDAL_WMS><Service name=\"WMS\"><ServerUrl>http://127.0.0.1:9/"
                 "wms</ServerUrl></Service></GDAL_WMS>\n");
    const std::string far = elsewhere.file("far.tif");
    const struct {
        std::string name;
        std::string text;
        std::string source;  // the path the reason names
        std::string why;
    } cases[] = {
        {"absolute.vrt", vrtOf(simpleBand(far, false)), far, "not beside it or below its folder"},
        {"up.vrt",
         vrtOf(simpleBand("../" + elsewhere.path().filename().string() + "/far.tif", true)), "",
         "not beside it or below its folder"},
        {"sub/up.vrt", vrtOf(simpleBand("../near.tif", true)), "",
         "not beside it or below its folder"},
        {"link.vrt", vrtOf(simpleBand("link.tif", true)), "link.tif",
         "not beside it or below its folder"},
        {"passwd.vrt", vrtOf(rawBand("/etc/passwd")), "/etc/passwd", "raw view of the bytes"},
        {"rawnear.vrt", vrtOf(rawBand(folder.file("near.tif"))), folder.file("near.tif"),
         "raw view of the bytes"},
        {"subfile.vrt", vrtOf(simpleBand("/vsisubfile/0_100," + far, false)),
         "/vsisubfile/0_100," + far, "not a plain file"},
        {"netcdf.vrt", vrtOf(simpleBand("NETCDF:" + far + ":z", false)), "NETCDF:" + far + ":z",
         "not a plain file"},
        {"wmsbeside.vrt", vrtOf(simpleBand("wms.xml", true)), "wms.xml", "WMS driver"},
        {"sneaky.tif",
         "<GDAL_WMS><Service name=\"WMS\"><ServerUrl>http://127.0.0.1:9/wms"
         "</ServerUrl></Service></GDAL_WMS>\n",
         "http://127.0.0.1:9/wms", "reads from http://127.0.0.1:9/wms on the network"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write(c.name, c.text);
        const RasterResult read = readRaster(path);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.reason.rfind(path + ": ", 0), 0u) << read.reason;
        EXPECT_NE(read.reason.find(c.why), std::string::npos) << c.name << ": " << read.reason;
        EXPECT_NE(read.reason.find("--allow-sources"), std::string::npos) << read.reason;
        EXPECT_FALSE(read.refusedSource.empty()) << c.name;
        EXPECT_NE(read.refusedSource.find(c.source), std::string::npos)
            << c.name << ": " << read.refusedSource;
        EXPECT_NE(read.reason.find(read.refusedSource), std::string::npos) << read.reason;
        std::string why;
        EXPECT_TRUE(isRaster(path, &why)) << c.name << " is a raster, refused: " << why;
    }
}

TEST(RasterSources, AllowingSourcesOpensWhatTheRulesRefuse) {
    TempDir folder;
    TempDir elsewhere;
    writeSmallRaster(elsewhere.file("far.tif"));
    const std::string path =
        folder.write("absolute.vrt", vrtOf(simpleBand(elsewhere.file("far.tif"), false)));
    RasterLimits allow;
    allow.allowSources = true;
    const RasterResult read = readRaster(path, 1, allow);
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(read.grid.maxValue, 6);
}

TEST(RasterSources, ALocalRasterSendsNoRequest) {
    TempDir folder;
    const Listener listener;
    const std::string wms =
        "<GDAL_WMS><Service name=\"WMS\"><Version>1</Version><ServerUrl>" + listener.url("wms") +
        "</ServerUrl><Layers>x</Layers></Service><DataWindow><UpperLeftX>0</UpperLeftX>"
        "<UpperLeftY>1</UpperLeftY><LowerRightX>1</LowerRightX><LowerRightY>0</LowerRightY>"
        "<SizeX>256</SizeX><SizeY>256</SizeY></DataWindow></GDAL_WMS>\n";
    const std::string curl = "/vsicurl/" + listener.url("far.tif");
    // An overview file named in the .aux.xml is found by GDAL itself, not by the VRT.
    TestRaster big;
    big.columns = big.rows = 8;
    big.values.assign(64, 1.0f);
    writeTestRaster(folder.file("plain.tif"), big);
    folder.write("plain.tif.aux.xml",
                 "<PAMDataset><Metadata domain=\"OVERVIEWS\"><MDI key=\"OVERVIEW_FILE\">" + curl +
                     "</MDI></Metadata></PAMDataset>\n");
    const struct {
        std::string name;
        std::string text;
    } cases[] = {
        {"wms.tif", wms},
        {"curl.vrt", vrtOf(simpleBand(curl, false))},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write(c.name, c.text);
        const RasterResult read = readRaster(path);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_FALSE(read.refusedSource.empty()) << c.name << ": " << read.reason;
        EXPECT_TRUE(isRaster(path)) << c.name;
    }
    // GDAL passes the remote overview by, and the raster reads from its own file.
    const RasterResult plain = readRaster(folder.file("plain.tif"), 1, RasterLimits{16});
    EXPECT_TRUE(plain.ok) << plain.reason;
    EXPECT_EQ(listener.connectionCount(), 0);
}

// A Python pixel function would run code from the file: it stays off whatever the
// environment asks for.
TEST(RasterSources, PythonPixelFunctionsStayOff) {
    TempDir folder;
    writeSmallRaster(folder.file("near.tif"));
    const std::string marker = folder.file("ran");
    const std::string vrt = vrtOf(
        "  <VRTRasterBand dataType=\"Float32\" band=\"1\" subClass=\"VRTDerivedRasterBand\">\n"
        "    <PixelFunctionType>touch</PixelFunctionType>\n"
        "    <PixelFunctionLanguage>Python</PixelFunctionLanguage>\n"
        "    <PixelFunctionCode><![CDATA[\n"
        "def touch(in_ar, out_ar, *args, **kwargs):\n"
        "    open('" +
        marker +
        "', 'w').close()\n"
        "    out_ar[:] = 1\n"
        "]]></PixelFunctionCode>\n"
        "    <SimpleSource><SourceFilename relativeToVRT=\"1\">near.tif</SourceFilename>"
        "<SourceBand>1</SourceBand></SimpleSource>\n"
        "  </VRTRasterBand>\n");
    const std::string path = folder.write("python.vrt", vrt);
    ::setenv("GDAL_VRT_ENABLE_PYTHON", "YES", 1);
    RasterLimits allow;
    allow.allowSources = true;
    for (const RasterLimits& limits : {RasterLimits{}, allow}) {
        const RasterResult read = readRaster(path, 1, limits);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
    // What GDAL itself is told (this machine may lack what Python pixel functions need, so
    // the marker alone would not show them on).
    EXPECT_STREQ(CPLGetConfigOption("GDAL_VRT_ENABLE_PYTHON", "unset"), "NO");
    ::unsetenv("GDAL_VRT_ENABLE_PYTHON");
}

// A small web server on 127.0.0.1 serving files from memory (whole, as a server without
// ranges does), one connection after another, until it goes.
class WebFiles {
public:
    explicit WebFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(socket_, 16) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no web server on 127.0.0.1";
            return;
        }
        port_ = ntohs(address.sin_port);
        server_ = std::thread([this] { serve(); });
    }
    ~WebFiles() {
        stop_ = true;
        if (server_.joinable()) server_.join();
        if (socket_ >= 0) ::close(socket_);
    }
    WebFiles(const WebFiles&) = delete;
    WebFiles& operator=(const WebFiles&) = delete;

    std::string url(const std::string& file) const {
        return "/vsicurl/http://127.0.0.1:" + std::to_string(port_) + "/" + file;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{socket_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::size_t space = request.find(' ');
            const std::size_t end = request.find(' ', space + 1);
            const std::string method = request.substr(0, space);
            const std::string path = space == std::string::npos || end == std::string::npos
                                         ? std::string()
                                         : request.substr(space + 2, end - space - 2);
            const auto file = files_.find(path);
            std::string reply;
            if (file == files_.end()) {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else {
                reply =
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) +
                    "\r\nConnection: close\r\n\r\n";
                if (method == "GET") reply += file->second;
            }
            for (std::size_t sent = 0; sent < reply.size();) {
                const ssize_t n =
                    ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    std::map<std::string, std::string> files_;
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread server_;
};

// A remote path the user names opens, with what lies below its own address; anything
// else it refers to (a local file, a raw view, another address) is refused.
TEST(RasterSources, ARemoteRasterReadsOnlyBelowItsOwnAddress) {
    TempDir folder;
    const std::string asc =
        "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n4 5 6\n";
    writeSmallRaster(folder.file("local.tif"));
    const Listener other;
    const WebFiles web({
        {"dem.asc", asc},
        {"tiles/dem.asc", asc},
        {"below.vrt", vrtOf(simpleBand("tiles/dem.asc", true))},
        {"tiles/up.vrt", vrtOf(simpleBand("../dem.asc", true))},
        {"raw.vrt", vrtOf(rawBand("/etc/passwd"))},
        {"local.vrt", vrtOf(simpleBand(folder.file("local.tif"), false))},
        {"other.vrt", vrtOf(simpleBand("/vsicurl/" + other.url("far.tif"), false))},
    });
    for (const char* name : {"dem.asc", "below.vrt"}) {
        const RasterResult read = readRaster(web.url(name));
        EXPECT_TRUE(read.ok) << name << ": " << read.reason;
        EXPECT_EQ(read.grid.maxValue, 6) << name;
    }
    const struct {
        const char* name;
        std::string source;
        const char* why;
    } refused[] = {
        {"raw.vrt", "/etc/passwd", "raw view of the bytes"},
        {"local.vrt", folder.file("local.tif"), "not beside it or below its folder"},
        {"other.vrt", "/vsicurl/" + other.url("far.tif"), "not below the raster's own address"},
        {"tiles/up.vrt", web.url("tiles/../dem.asc"), "not below the raster's own address"},
    };
    for (const auto& r : refused) {
        const RasterResult read = readRaster(web.url(r.name));
        EXPECT_FALSE(read.ok) << r.name;
        EXPECT_EQ(read.refusedSource, r.source) << r.name << ": " << read.reason;
        EXPECT_NE(read.reason.find(r.why), std::string::npos) << read.reason;
    }
    EXPECT_EQ(other.connectionCount(), 0);
}

TEST(RasterSources, NetworkPathsAreToldApart) {
    for (const char* path : {"/vsicurl/http://a/b.tif", "https://a/b.tif", "/vsis3/bucket/b.tif",
                             "/vsizip//vsicurl/http://a/b.zip/c.tif", "ftp://a/b.tif"})
        EXPECT_TRUE(isNetworkPath(path)) << path;
    for (const char* path : {"/tmp/b.tif", "b.tif", "/vsimem/b.tif", "/vsizip/a.zip/b.tif"})
        EXPECT_FALSE(isNetworkPath(path)) << path;
}

}  // namespace
}  // namespace raster
