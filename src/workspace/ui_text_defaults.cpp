// The built-in English texts. The indexes are an external interface: language files address
// texts by them, so an index never changes its meaning.
#include "workspace/ui_text_table.h"

#include <algorithm>
#include <array>

namespace {

struct Default_Text {
    int index;
    const char* text;
};

// Sorted by index.
constexpr Default_Text default_texts[] = {
    // Main window
    {0, "Begin"},
    {1, "Step 1"},
    {2, "Step 2"},
    {3, "Step 3"},
    {4, "Step 4"},
    {5, "Step 5"},
    {6, "Step 6"},
    {7, "Step 7"},
    {8, "Step 8"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {12, "Information"},
    {13, "Options"},
    {14, "Close Configurator"},
    {15, "New Configuration"},
    {16, "Open Configuration"},
    {17, "Update Device"},
    {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"},
    {20, "Set Communication"},
    {21, "SNMP Manager"},
    {27, "Create a new configuration for the device"},
    {28, "Open an exists configuration"},
    {29, "Set the main parameters of Protocols"},
    {30, "Set rules for the SNMP Manager Protocol"},
    {31, "Update the actual Firmware and/or Configuration in the device"},

    // New configuration dialog (100-110)

    // Open configuration dialog (200-207)

    // Options dialog (300-321)

    // Communication parameters dialog and its validation (400-593)

    // SNMP request editor and its validation (600-689)

    // Update dialog (1000-1037)

    // Row helpers (1100-1102)

    // Texts this product adds (1106-1199), by owner:
    // 1106-1119 request validation and editors
    // 1120-1139 compiler
    // 1140-1159 device update
    {1140, "Ping is not permitted for this user. Allow it with: sysctl -w net.ipv4.ping_group_range=\"0 2147483647\" (or give the program the cap_net_raw capability)"},
    {1141, "The update program could not be started: "},
    // 1160-1179 project dialogs, options, main window
    {1160, "The settings could not be saved: "},
};

} // namespace

QString Default_UI_Text(int index)
{
    if (index == 592 || index == 593)
        return QString();
    const auto it = std::lower_bound(std::begin(default_texts), std::end(default_texts), index,
                                     [](const Default_Text& d, int i) { return d.index < i; });
    if (it != std::end(default_texts) && it->index == index)
        return QString::fromUtf8(it->text);
    return QStringLiteral(" ");
}
