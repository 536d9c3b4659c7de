/*
 * Lays out relay, input, I/O device, selector and lock data fields as fixed-width text. Numbered
 * fields join a two-digit parameter number to a value padded to its width, and each on/off state
 * becomes one digit, '1' or '0'. kFunctionMids maps each function kind to its subscribe, status
 * and unsubscribe MIDs, looked up by kind or by status MID.
 */
#include "sim/io_data.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

// MidsOf dereferences what its search finds, so each FunctionKind needs a row here.
constexpr FunctionMids kFunctionMids[] = {
    {FunctionKind::Relay, 216, 217, 219},
    {FunctionKind::Digin, 220, 221, 223},
};

// The function follows the two characters of "01", so "01042021" gives function 42.
constexpr std::size_t kStatusFunctionOffset = 2;
constexpr int kDeviceWidth = 2;
constexpr int kCountWidth = 2;

char Digit(bool on) { return on ? '1' : '0'; }

// Parameter number n as two digits.
std::string Numbered(int parameter) { return ZeroPadded(parameter, 2); }

// Each point is three function digits and one status digit, so eight points take 32 characters.
// With "01", two device digits, "02" and "03", MID 0215 comes to 72.
std::string Points(const std::array<IoPoint, kIoLamps>& points) {
    std::string text;
    for (const IoPoint& point : points) {
        text += ZeroPadded(point.function, kFunctionWidth);
        text += Digit(point.on);
    }
    return text;
}

}  // namespace

const FunctionMids& MidsOf(FunctionKind kind) {
    return *std::find_if(std::begin(kFunctionMids), std::end(kFunctionMids),
                         [kind](const FunctionMids& mids) { return mids.kind == kind; });
}

std::optional<FunctionKind> KindOfStatusMid(int mid) {
    for (const FunctionMids& mids : kFunctionMids)
        if (mids.status == mid) return mids.kind;
    return std::nullopt;
}

std::string FunctionStatusData(int function, bool on) {
    return Numbered(1) + FitNumber(function, kFunctionWidth) + Numbered(2) + Digit(on);
}

int FunctionOfStatusData(std::string_view data) {
    return static_cast<int>(FieldNumber(data, kStatusFunctionOffset, kFunctionWidth));
}

std::string ExternalInputsData(const EightLamps& inputs) {
    std::string data;
    for (const bool on : inputs) data += Digit(on);
    return data;
}

std::string IoDeviceStatusData(int device, const std::array<IoPoint, kIoLamps>& relays,
                               const std::array<IoPoint, kIoLamps>& inputs) {
    return Numbered(1) + FitNumber(device, kDeviceWidth) + Numbered(2) + Points(relays) + Numbered(3) +
           Points(inputs);
}

std::string SelectorSocketsData(int device, const std::vector<bool>& sockets) {
    // For example, device 3 with sockets on, off, on gives "0103" "0203" "03" "101".
    std::string data = Numbered(1) + FitNumber(device, kDeviceWidth) + Numbered(2) +
                       FitNumber(static_cast<long long>(sockets.size()), kCountWidth) + Numbered(3);
    for (const bool on : sockets) data += Digit(on);
    return data;
}

std::string LockAtBatchDoneData(bool locked) { return std::string(1, Digit(locked)); }

}  // namespace vantrel::sim
