/*
 * Maps a hardware identifier to a display name by searching a fixed table of identifier and name
 * pairs, and hands back the identifier unchanged when no entry matches. deviceModelName takes the
 * identifier from platform::DeviceInfo::machine() and passes it to modelNameForIdentifier, which
 * can also be called directly with any text. The table is constexpr and nothing else is shared, so
 * both functions can be called in any order.
 */
#include "app/core/DeviceModel.h"

#include "platform/foundation/DeviceInfo.h"

#include <array>
#include <utility>

namespace app {

namespace {

// Tried in this order; several identifiers share a name.
constexpr std::array<std::pair<const char*, const char*>, 102> kModels{{
    {"iPod1,1", "iPod Touch 1"},
    {"iPod2,1", "iPod Touch 2"},
    {"iPod3,1", "iPod Touch 3"},
    {"iPod4,1", "iPod Touch 4"},
    {"iPod5,1", "iPod Touch (5 Gen)"},
    {"iPod7,1", "iPod Touch 6"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4s"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPhone5,3", "iPhone 5c (GSM)"},
    {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
    {"iPhone6,1", "iPhone 5s (GSM)"},
    {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,3", "美版、台版iPhone 7"},
    {"iPhone9,4", "美版、台版iPhone 7 Plus"},
    {"iPhone10,1", "iPhone 8"},
    {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"},
    {"iPhone10,5", "iPhone 8 Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone12,8", "iPhone SE(2nd generation)"},
    {"iPhone13,1", "iPhone 12 Mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPhone14,4", "iPhone 13 Mini"},
    {"iPhone14,5", "iPhone 13"},
    {"iPhone14,2", "iPhone 13 Pro"},
    {"iPhone14,3", "iPhone 13 Pro Max"},
    {"iPhone15,2", "iPhone 14 Pro"},
    {"iPhone14,8", "iPhone 14 Plus"},
    {"iPhone14,7", "iPhone 14"},
    {"iPhone15,3", "iPhone 14 Pro Max"},
    {"iPhone15,5", "iPhone 15 Plus"},
    {"iPhone15,4", "iPhone 15"},
    {"iPhone16,1", "iPhone 15 Pro"},
    {"iPhone16,2", "iPhone 15 Pro Max"},
    {"iPhone17,3", "iPhone 16"},
    {"iPhone17,4", "iPhone 16 Plus"},
    {"iPhone17,1", "iPhone 16 Pro"},
    {"iPhone17,2", "iPhone 16 Pro Max"},
    {"iPhone16,5", "iPhone 16e"},
    {"iPhone18,5", "iPhone 17e"},
    {"iPhone18,4", "iPhone Air"},
    {"iPhone18,3", "iPhone 17"},
    {"iPhone18,1", "iPhone 17 Pro"},
    {"iPhone18,2", "iPhone 17 Pro Max"},
    {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2"},
    {"iPad2,4", "iPad 2"},
    {"iPad2,5", "iPad Mini"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini"},
    {"iPad3,1", "iPad 3"},
    {"iPad3,2", "iPad 3"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad4,4", "iPad Mini 2"},
    {"iPad4,5", "iPad Mini 2"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"},
    {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4"},
    {"iPad5,2", "iPad Mini 4"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad6,3", "iPad Pro 9.7"},
    {"iPad6,4", "iPad Pro 9.7"},
    {"iPad6,7", "iPad Pro 12.9"},
    {"iPad6,8", "iPad Pro 12.9"},
    {"AppleTV2,1", "Apple TV 2"},
    {"AppleTV3,1", "Apple TV 3"},
    {"AppleTV3,2", "Apple TV 3"},
    {"AppleTV5,3", "Apple TV 4"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
}};

} // namespace

// The search walks kModels from the first entry and returns on the first exact match, so when
// identifiers repeat, an earlier entry wins over a later one.
QString modelNameForIdentifier(const QString& identifier)
{
    // The identifier is converted to UTF-8 once, so each test is a byte comparison of a QByteArray
    // against a table key. The comparison is case-sensitive, so "iphone9,3" matches nothing while
    // "iPhone9,3" returns its table name.
    const QByteArray id = identifier.toUtf8();
    // Each pass compares the whole identifier with a key, so a prefix such as "iPhone9" matches no
    // entry.
    for (const auto& [key, name] : kModels)
        if (id == key)
            return QString::fromUtf8(name);
    // An unknown identifier, including one from hardware newer than the table, is returned as
    // written, so the caller always has text to send.
    return identifier;
}

QString deviceModelName()
{
    // The result depends only on the table and on whatever text machine() returns.
    return modelNameForIdentifier(platform::DeviceInfo::machine());
}

} // namespace app
