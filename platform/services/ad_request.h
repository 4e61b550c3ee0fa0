// What an ad request carries: targeting, the child-directed flag, extras and test devices.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mma {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const AdDate&) const = default;
};

class AdRequest {
public:
    // Each setter changes this request and returns it, so calls can be chained; repeated keywords
    // are kept, in the order given.
    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest& SetGender(AdGender g) {
        gender = g;
        return *this;
    }
    AdRequest& SetBirthday(int year, int month, int day) {
        birthday = AdDate{year, month, day};
        return *this;
    }
    AdRequest& TagForChildDirectedTreatment(bool tag) {
        childDirected = tag;
        return *this;
    }
    AdRequest& AddExtra(std::string key, std::string value) {
        // Assigning through the index replaces an earlier value: adding "k" as "1" and then as "2"
        // leaves one entry, "2".
        extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest& AddTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }

    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<AdDate> birthday;
    // Empty means the tag was never set, which differs from an explicit false; birthday is
    // optional for the same reason, as a default AdDate would look like a given value.
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;
    std::vector<std::string> testDevices;
};

}  // namespace mma
