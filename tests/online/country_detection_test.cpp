/*
 * Runs the two country detectors in a test world against two local fake servers, one for IP lookup
 * and one for reverse geocoding. A detector settles on a country code from the saved code, a given
 * code, the device's position or the IP service, then looks up the names and the flag, and falls
 * back to "XX" when nothing usable is found. The tests prepare the servers, the saved code and the
 * location first, then start a detector and step the world until it reports done. After that they
 * compare its fields, the stored values and the number of requests each server received.
 */
#include <fstream>

#include "foundation/fighter_record.h"
#include "online/country_detection.h"
#include "online/country_detection1.h"
#include "online/screen_ctrl.h"
#include "platform/input/location_service.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/save_store.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// The extra x member puts a comma after the longitude. Without that comma the reader leaves the
// longitude at 0, as a case in the fixed-offsets test shows.
constexpr const char* kGermany = R"({"countryCode":"DE","latitude":"52.5","longitude":"13.4","x":1})";
constexpr const char* kFrance = R"({"countryCode":"FR","latitude":"46","longitude":"2","x":1})";

class CountryDetectionTest : public test::WorldTest {
protected:
    // The two servers are members, so they are running and have addresses before this body starts.
    // Reopen then builds the world anew with these settings.
    CountryDetectionTest() {
        nextSettings().values["country.ipService"] = server.baseAddress();
        nextSettings().values["country.geocodingService"] = geocoder.baseAddress();
        Reopen();
    }

    // Builds a detector with its CountryData on one object. With autoStart off, the test starts
    // the search itself, after changing further fields or to call Locate with a given code.
    template <class T>
    T* Make(bool autoStart = true, bool saveCountryCode = true) {
        GameObject* go = world().CreateGameObject("Country");
        // Kept inactive while it is put together, so the detector cannot start before its flag
        // image and both options are set.
        go->SetActive(false);
        go->AddComponent<CountryData>();
        auto* detector = go->AddComponent<T>();
        // For another detector type this branch is dropped at compile time, so that type needs no
        // FlagImage member.
        if constexpr (std::is_same_v<T, CountryDetection1>)
            detector->FlagImage = world().CreateGameObject("Flag")->AddComponent<Image>();
        detector->autoStart = autoStart;
        detector->saveCountryCode = saveCountryCode;
        go->SetActive(true);
        return detector;
    }
    bool Finish(const CountryDetectionBase* detector) {
        return test::StepUntil(world(), [detector] { return detector->done; });
    }
    // The tests compare sprites by pointer, so this relies on Resources returning the same object
    // when the same path is loaded again.
    Sprite* Flag(const std::string& code) { return world().Get<Resources>().Load<Sprite>("RealFlags/" + code); }
    std::string RecordTag() {
        return world().Get<SaveStore>().LoadString(
            FighterRecord::Address(FighterRecord::kMultiplayerSlot, FighterRecord::kCountryCode));
    }
    PlainPrefs& plain() { return world().Get<PlainPrefs>(); }

    test::FakeGameServer server;    // the IP-geolocation service
    test::FakeGameServer geocoder;  // the reverse-geocoding service
};

TEST_F(CountryDetectionTest, TheFirstRunAsksTheIPServiceAndLaterRunsUseTheSavedCode) {
    // The answer is set before Make, because the detector starts by itself once its object is
    // active.
    server.Answer("GET", "/json.gp", test::Reply(kGermany));
    auto* detector = Make<CountryDetection1>();
    ASSERT_TRUE(Finish(detector));
    EXPECT_TRUE(detector->success);
    EXPECT_EQ(detector->countryCode, "DE");
    EXPECT_EQ(detector->countryName, "Germany");
    EXPECT_EQ(detector->continentName, "Europe");
    EXPECT_FLOAT_EQ(detector->lat, 52.5f);
    EXPECT_FLOAT_EQ(detector->lng, 13.4f);
    EXPECT_EQ(detector->statusMessage, "");
    EXPECT_EQ(detector->FlagImage->sprite.get(), Flag("DE"));
    EXPECT_EQ(RecordTag(), "DE");
    EXPECT_EQ(plain().GetString("CountryCode"), "DE");
    EXPECT_EQ(server.Count("/json.gp"), 1u);

    // The next start: no request, the same flag, and the record tag written again.
    world().Get<SaveStore>().SaveString("My_Multiplayer_Fighter.txt?tag=CountryCode", "FR");
    Reopen();
    detector = Make<CountryDetection1>();
    ASSERT_TRUE(Finish(detector));
    // Runs on after the detector is done, so that a late request would still show up in the count
    // below.
    world().RunFrames(30);
    EXPECT_TRUE(detector->success);
    EXPECT_EQ(detector->FlagImage->sprite.get(), Flag("DE"));
    EXPECT_EQ(RecordTag(), "DE");
    EXPECT_EQ(server.Count("/json.gp"), 1u) << "no second request";
}

TEST_F(CountryDetectionTest, ASavedUnknownEmptyOrDamagedCodeAsksAgain) {
    server.Answer("GET", "/json.gp", test::Reply(kFrance));
    std::size_t requests = 0;
    // None of these may be used as a saved code: the unknown code, nothing, the start of a web
    // page, two letters that name no country, and a real code in lower case. Every pass ends with
    // FR saved, so the bad value is stored anew at the top of the next.
    for (const char* saved : {"XX", "", "<!", "ZZ", "de"}) {
        plain().SetString("CountryCode", saved);
        auto* detector = Make<CountryDetection1>();
        ASSERT_TRUE(Finish(detector)) << saved;
        EXPECT_EQ(server.Count("/json.gp"), ++requests) << saved;
        EXPECT_EQ(detector->countryCode, "FR") << saved;
        EXPECT_EQ(plain().GetString("CountryCode"), "FR") << saved;
        world().Destroy(detector->gameObject());
    }
    // Without saveCountryCode the saved code is neither read nor written.
    plain().SetString("CountryCode", "DE");
    // The saved DE is a good code, so getting FR shows it was not read, and DE still being there
    // shows it was not overwritten.
    auto* detector = Make<CountryDetection1>(true, false);
    ASSERT_TRUE(Finish(detector));
    EXPECT_EQ(detector->countryCode, "FR");
    EXPECT_EQ(plain().GetString("CountryCode"), "DE");
}

TEST_F(CountryDetectionTest, AServiceThatIsDownOrSilentGivesTheUnknownFlag) {
    // The reply comes after 30 seconds, well past the roughly 8 seconds the detector waits, so in
    // the silent pass it counts as no answer.
    server.Answer("GET", "/json.gp", test::Reply(kGermany).After(30));
    for (bool down : {true, false}) {
        SCOPED_TRACE(down ? "down" : "silent");
        Reopen();
        plain().SetString("CountryCode", "XX");
        const double start = world().time().timeAsDouble();
        // autoStart is off so that the address can be replaced before the search begins. Port 1 on
        // the local machine stands for a service that refuses the connection.
        auto* detector = Make<CountryDetection1>(false);
        if (down) detector->ipServiceAddress = "http://127.0.0.1:1";
        detector->LocateNow();
        // The limit of 30 seconds lets the detector reach its own timeout, which is what this test
        // measures.
        ASSERT_TRUE(test::StepUntil(world(), [detector] { return detector->done; }, 30));
        EXPECT_FALSE(detector->success);
        EXPECT_EQ(detector->countryCode, "XX");
        EXPECT_EQ(detector->statusMessage, "Could not determine Location");
        EXPECT_EQ(detector->FlagImage->sprite.get(), Flag("XX"));
        EXPECT_EQ(RecordTag(), "XX");
        EXPECT_EQ(plain().GetString("CountryCode"), "XX") << "left as it was";
        const double waited = world().time().timeAsDouble() - start;
        if (down) {
            EXPECT_LT(waited, 8) << "an error ends the wait";
            bool logged = false;
            for (const LogLine& line : world().Debug().Lines()) logged = logged || line.level == LogLevel::Error;
            EXPECT_TRUE(logged) << "the request's error is logged";
        } else {
            // The wait is checked in steps of 0.2 s, so it ends a little after 8 seconds, for
            // example at 8.2, and not exactly on it.
            EXPECT_GT(waited, 8);
            EXPECT_LT(waited, 8.5) << "checked every 0.2 s";
        }
    }
}

TEST_F(CountryDetectionTest, TheIPReplyIsReadAtFixedOffsets) {
    struct Case {
        const char* reply;
        const char* code;
        float lat, lng;
    };
    // The code is taken from a fixed place, not parsed as JSON. With a blank after the colon, the
    // two characters read are a quote and S instead of SE, which names no country, so the result
    // is XX. Latitude and longitude are read independently of the code and of each other: the ZZ
    // reply still gives 1 and 2, and a latitude of "north" gives 0 while the longitude stays 18.1.
    const Case cases[] = {
        {R"({"countryCode":"SE","latitude":"59.3","longitude":"18.1","x":1})", "SE", 59.3f, 18.1f},
        {R"({"countryCode":"SE","latitude":"59.3","longitude":"18.1"})", "SE", 59.3f, 0},  // no comma after
        {R"({"countryCode":"SE","latitude":"north","longitude":"18.1",)", "SE", 0, 18.1f},
        {R"({"countryCode": "SE","latitude":"59.3",)", "XX", 59.3f, 0},  // a blank moves the code
        {R"({"countryCode":"ZZ","latitude":"1","longitude":"2",)", "XX", 1, 2},
        {R"({"countryCode":"se"})", "XX", 0, 0},
        {R"({"countryCode":"S)", "XX", 0, 0},
        {R"({"country":"SE"})", "XX", 0, 0},
        {"<!DOCTYPE html><html></html>", "XX", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each reply serves one request, so every case gets its own.
        server.AnswerNext("GET", "/json.gp", test::Reply(c.reply));
        auto* detector = Make<CountryDetection1>(false);
        // 99 occurs in no reply, so an expected 0 proves that the reader stored it and did not
        // just leave the field alone.
        detector->lat = detector->lng = 99;
        // Runs the IP step alone, without Locate around it, so the wait below watches the code
        // instead of done. That needs a new detector in each pass, whose code is still empty.
        detector->StartCoroutine(detector->GetCountryCodeViaIP());
        ASSERT_TRUE(test::StepUntil(world(), [&] { return !detector->countryCode.empty(); }));
        EXPECT_EQ(detector->countryCode, c.code);
        EXPECT_FLOAT_EQ(detector->lat, c.lat);
        EXPECT_FLOAT_EQ(detector->lng, c.lng);
        world().Destroy(detector->gameObject());
    }
}

TEST_F(CountryDetectionTest, AGivenCodeNamesTheCountryWithoutARequest) {
    plain().SetString("CountryCode", "DE");
    auto* detector = Make<CountryDetection1>(false);
    // UK is accepted as another name for GB, and the code stored, shown and saved is GB. The
    // position 54, -2 comes without a request, so it is the country's own and not the player's.
    detector->StartCoroutine(detector->Locate("UK"));
    ASSERT_TRUE(Finish(detector));
    EXPECT_EQ(detector->countryCode, "GB");
    EXPECT_EQ(detector->countryName, "United Kingdom");
    EXPECT_EQ(detector->FlagImage->sprite.get(), Flag("GB"));
    EXPECT_FLOAT_EQ(detector->lat, 54);
    EXPECT_FLOAT_EQ(detector->lng, -2);
    EXPECT_EQ(RecordTag(), "GB");
    EXPECT_EQ(plain().GetString("CountryCode"), "GB") << "given codes ignore the saved one";

    // Allowed to load saved data, the saved code wins over the given one.
    detector->StartCoroutine(detector->Locate("FR", true));
    ASSERT_TRUE(Finish(detector));
    EXPECT_EQ(detector->countryCode, "GB");
    EXPECT_EQ(server.Count("/json.gp"), 0u);

    // "XX" asks the service.
    server.Answer("GET", "/json.gp", test::Reply(kFrance));
    // Without the second argument the saved GB is passed over, and XX names no country, so the
    // service is asked. The detector is used again, so Finish relies on Locate having cleared done
    // from the run before.
    detector->StartCoroutine(detector->Locate("XX"));
    ASSERT_TRUE(Finish(detector));
    EXPECT_EQ(detector->countryCode, "FR");
    EXPECT_EQ(server.Count("/json.gp"), 1u);
}

TEST_F(CountryDetectionTest, TheMainMenuShowsThePlayersFlag) {
    // The menu's own detector starts with the scene, so the answer must be ready before the scene
    // is loaded.
    server.Answer("GET", "/json.gp", test::Reply(kGermany));
    LoadSceneNow("MainMenu");
    auto* detector = world().FindObjectOfType<CountryDetection1>();
    ASSERT_NE(detector, nullptr);
    ASSERT_TRUE(Finish(detector));
    EXPECT_EQ(world().Find("CountryFlag")->GetComponent<Image>()->sprite.get(), Flag("DE"));
    EXPECT_EQ(RecordTag(), "DE");
    // Writing the country tag must leave the other tags of the fighter's record in place, here the
    // name.
    EXPECT_EQ(world().Get<SaveStore>().LoadString("My_Multiplayer_Fighter.txt?tag=Name"), "My_Multiplayer_Fighter")
        << "the record itself is whole";
    EXPECT_EQ(plain().GetString("CountryCode"), "DE");
}

// A content folder whose flags are only those of Germany and of the unknown country.
class FewFlagsTest : public CountryDetectionTest {
protected:
    // The base fixture has already opened a world with the default content, so the folder is
    // filled first and the world then opened again on it.
    FewFlagsTest() {
        namespace fs = std::filesystem;
        fs::copy(Settings::DefaultContentFolder() / "Countries", content.path() / "Countries");
        fs::create_directory(content.path() / "RealFlags");
        // The temporary stream is closed at the end of this statement, so the index is fully
        // written before Reopen reads it.
        std::ofstream(content.path() / "RealFlags" / "index.json")
            << R"([{"name": "DE", "kind": "sprite"}, {"name": "XX", "kind": "sprite"}])";
        nextSettings().contentFolder = content.path();
        Reopen();
    }
    test::TempFolder content;
};

TEST_F(FewFlagsTest, ACodeWithoutAFlagBecomesTheUnknownCountry) {
    auto* detector = Make<CountryDetection1>(false);
    detector->StartCoroutine(detector->Locate("FR"));
    ASSERT_TRUE(Finish(detector));
    // FR is a real country with its data present. The missing flag alone makes the search fail,
    // and the code, the flag and the record then all change to XX, while nothing is saved for the
    // next start.
    EXPECT_FALSE(detector->success);
    EXPECT_EQ(detector->countryCode, "XX");
    EXPECT_EQ(detector->FlagImage->sprite.get(), Flag("XX"));
    EXPECT_EQ(detector->flagTexture.get(), Flag("XX"));
    EXPECT_EQ(RecordTag(), "XX");
    EXPECT_FALSE(plain().HasKey("CountryCode"));
    EXPECT_EQ(server.Count("/json.gp"), 0u);
}

// Sets up a device whose position is found after one second. The geocoder answers DE and the IP
// service FR, so the resulting code tells which of the two decided.
class FullerDetectionTest : public CountryDetectionTest {
protected:
    FullerDetectionTest() {
        // The density is set before ScreenCtrl is created; at 160 the flags come from the
        // 100percent folder.
        world().screen().dpi = 160;
        world().CreateGameObject("Screen")->AddComponent<ScreenCtrl>();
        location().SetEnabledByUser(true);
        location().SetOutcome(LocationServiceStatus::Running, 1);
        location().SetFix(52.5f, 13.4f);
        // The reply ends in a line break, which must not become part of the code.
        geocoder.Answer("GET", "/countryCode", test::Reply("DE\n"));
        server.Answer("GET", "/json.gp", test::Reply(kFrance));
    }
    LocationService& location() { return world().Get<LocationService>(); }
    CountryDetection* Run(const std::string& username = "demo", bool saveCountryCode = false) {
        auto* detector = Make<CountryDetection>(false, saveCountryCode);
        detector->geonamesUsername = username;
        detector->LocateNow();
        // A function that returns a value cannot use ASSERT_TRUE, so a timeout is recorded here
        // and the test goes on. The 30 seconds leave room for the 20 seconds the detector may wait
        // for the location service.
        EXPECT_TRUE(test::StepUntil(world(), [detector] { return detector->done; }, 30));
        return detector;
    }
    Texture* Texture_(const std::string& path) { return world().Get<Resources>().Load<Texture>(path); }
};

TEST_F(FullerDetectionTest, TheDevicesPositionNamesTheCountry) {
    auto* detector = Run();
    ASSERT_EQ(geocoder.Count("/countryCode"), 1u);
    EXPECT_EQ(geocoder.Requests("/countryCode")[0].query, "lat=52.5&lng=13.4&username=demo");
    EXPECT_EQ(server.Count("/json.gp"), 0u);
    EXPECT_TRUE(detector->success);
    EXPECT_EQ(detector->countryCode, "DE");
    EXPECT_EQ(detector->flagTexture.get(), Texture_("100percent/flags/DE"));
    EXPECT_EQ(world().Get<SaveStore>().LoadString("My_Multiplayer_Fighter.txt?tag=CountryCode"), "")
        << "writes no record";
    EXPECT_TRUE(world().Debug().Contains("Locate: Current Location, allowed to load saved location"));
    EXPECT_TRUE(world().Debug().Contains("CountryDetection.Locate: Located! - DE, Germany, Europe"));
    // Neither the player's latitude nor the account name may appear in any log line, including the
    // lines that report the located country.
    for (const LogLine& line : world().Debug().Lines()) {
        EXPECT_EQ(line.text.find("52.5"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("demo"), std::string::npos) << line.text;
    }

    Run("");
    ASSERT_EQ(geocoder.Count("/countryCode"), 2u);
    EXPECT_EQ(geocoder.Requests("/countryCode")[1].query, "lat=52.5&lng=13.4") << "no account, no username part";
}

TEST(ReverseGeocodingPathTest, ClampedPlainDecimalsAndAnEncodedName) {
    EXPECT_EQ(CountryDetection::ReverseGeocodingPath(52.5f, 13.4f, "demo"),
              "/countryCode?lat=52.5&lng=13.4&username=demo");
    // Latitude is held to 90 either way and longitude to 180, so 100 becomes 90 and -200 becomes
    // -180.
    EXPECT_EQ(CountryDetection::ReverseGeocodingPath(100, -200, ""), "/countryCode?lat=90&lng=-180");
    // A small value must not turn into an exponent such as 1e-05, and negative zero must lose its
    // sign.
    EXPECT_EQ(CountryDetection::ReverseGeocodingPath(0.00001f, -0.0f, "a b&c"),
              "/countryCode?lat=0.00001&lng=0&username=a+b%26c");
}

TEST_F(FullerDetectionTest, TheFlagComesFromTheChosenLevel) {
    // Removes the fixture's controller, made at 160, and steps once so that it is gone before its
    // successor is created. At 320, twice the density, the flags come from the 200percent folder.
    world().Destroy(world().Find("Screen"));
    world().Step(1.0f / 60);
    world().screen().dpi = 320;
    world().CreateGameObject("Screen")->AddComponent<ScreenCtrl>();
    auto* detector = Run();
    EXPECT_EQ(detector->flagTexture.get(), Texture_("200percent/flags/DE"));
}

TEST_F(FullerDetectionTest, WithoutAUsablePositionTheIPServiceDecides) {
    struct Case {
        const char* what;
        std::function<void(LocationService&)> setUp;
        const char* line;
    };
    // Position 0, 0 counts as no position at all. Of the three cases, the failed one is checked
    // for a log line; the others carry a null line and skip that check.
    const Case cases[] = {
        {"disabled", [](LocationService& l) { l.SetEnabledByUser(false); }, nullptr},
        {"at 0, 0", [](LocationService& l) { l.SetFix(0, 0); }, nullptr},
        {"failed", [](LocationService& l) { l.SetOutcome(LocationServiceStatus::Failed, 1); },
         "Unable to determine device location"},
    };
    std::size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(location());
        world().Debug().Clear();
        auto* detector = Run();
        // The geocoder's count is never reset, so zero here covers the earlier passes too, while
        // the IP service gains one request per pass.
        EXPECT_EQ(geocoder.Count("/countryCode"), 0u);
        EXPECT_EQ(server.Count("/json.gp"), ++requests);
        EXPECT_EQ(detector->countryCode, "FR");
        if (c.line) {
            EXPECT_TRUE(world().Debug().Contains(c.line));
        }
        world().Destroy(detector->gameObject());
        // Puts the service back to the fixture's state, so that one case's change does not reach
        // the next.
        location().Stop();
        location().SetEnabledByUser(true);
        location().SetOutcome(LocationServiceStatus::Running, 1);
        location().SetFix(52.5f, 13.4f);
    }
}

TEST_F(FullerDetectionTest, AServiceStillStartingAfterTwentySecondsTimesOut) {
    // The service stays at Initializing, so the detector's own limit has to end the wait. At 19.5
    // seconds the line must still be missing; it appears once the limit of 20 has passed.
    location().SetOutcome(LocationServiceStatus::Initializing, 0);
    auto* detector = Make<CountryDetection>(false);
    detector->LocateNow();
    world().RunFor(19.5f);
    EXPECT_FALSE(world().Debug().Contains("LocationService timed out"));
    ASSERT_TRUE(Finish(detector));
    EXPECT_TRUE(world().Debug().Contains("LocationService timed out"));
    EXPECT_EQ(geocoder.Count("/countryCode"), 0u);
    EXPECT_EQ(detector->countryCode, "FR") << "the IP service followed";
}

TEST_F(FullerDetectionTest, AWebPageFromTheGeocoderIsNoCodeAndNeverSaved) {
    geocoder.Answer("GET", "/countryCode", test::Reply("<!DOCTYPE html><html>busy</html>"));
    // Saving is on, so a piece of the web page taken as a code would end up in the saved settings.
    // FR is found there instead.
    auto* detector = Run("demo", true);
    EXPECT_EQ(server.Count("/json.gp"), 1u) << "the IP service followed";
    EXPECT_EQ(detector->countryCode, "FR");
    EXPECT_EQ(plain().GetString("CountryCode"), "FR");

    server.Answer("GET", "/json.gp", test::Reply("", 500));
    // Removes the FR saved by the first run, since otherwise the last check could not show that an
    // unknown country is not saved.
    plain().DeleteKey("CountryCode");
    detector = Run("demo", true);
    EXPECT_FALSE(detector->success);
    EXPECT_EQ(detector->countryCode, "XX");
    EXPECT_EQ(detector->flagTexture.get(), Texture_("100percent/flags/XX"));
    EXPECT_FALSE(plain().HasKey("CountryCode"));
}

}  // namespace
}  // namespace mma
