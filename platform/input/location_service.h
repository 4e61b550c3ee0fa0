// The device's location service, headless: its outcome and fix are set by the tests or the front
// end, or come from the settings "location.enabled" (1 or 0), "location.outcome" ("running",
// "failed" or "timeout", which never leaves initializing), "location.startSeconds", "location.latitude"
// and "location.longitude". Start-up takes real seconds, as a device's does. Nothing here writes
// the position to the log.
#pragma once

namespace mma {

class World;

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationInfo {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    double timestamp = 0;  // real seconds since the world began, when the fix was taken
};

class LocationService {
public:
    explicit LocationService(World& world);

    bool isEnabledByUser() const { return enabledByUser_; }
    LocationServiceStatus status();
    // The last fix; zeros until the service has run.
    LocationInfo lastData();
    // Not enabled by the user: the status becomes failed at once.
    void Start();
    void Stop();

    void SetEnabledByUser(bool enabled) { enabledByUser_ = enabled; }
    // What a Start leads to (running or failed; initializing means it never finishes) and after how
    // many real seconds.
    void SetOutcome(LocationServiceStatus outcome, float startSeconds);
    void SetFix(float latitude, float longitude, float altitude = 0, float horizontalAccuracy = 10);

private:
    void Update();
    double Now() const;

    World& world_;
    bool enabledByUser_ = false;
    LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    LocationServiceStatus outcome_ = LocationServiceStatus::Running;
    float startSeconds_ = 1;
    double readyAt_ = 0;
    LocationInfo fix_;
    LocationInfo last_;
};

}  // namespace mma
