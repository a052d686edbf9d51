// The request table's layout in the editor: the row height and, per column, its width before any
// fitting, its title and its hint.
#pragma once

#include "format/snmp_vocabulary.h"

#include <array>

inline constexpr int Request_Row_Height = 22;

struct Request_Column {
    int width;
    int title;
    int hint;
};

inline constexpr std::array<Request_Column, SNMP_Field_Count> Request_Columns = {{
    {50, 609, 623}, {90, 610, 624}, {60, 611, 625}, {106, 612, 626}, {100, 613, 627}, {65, 614, 628},
    {65, 615, 629}, {75, 616, 630}, {50, 617, 631}, {65, 618, 632}, {65, 619, 633}, {75, 620, 634},
    {75, 621, 635}, {95, 654, 655}, {50, 660, 661}, {70, 662, 668}, {70, 663, 669}, {70, 664, 670},
    {100, 665, 671}, {75, 666, 672}, {75, 667, 673}, {80, 622, 636},
}};
