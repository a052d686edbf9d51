// A project folder in a temporary directory and readers for the bytes of the image it compiles to.
#pragma once

#include "support/test_context.h"

#include "compiler/compiler.h"
#include "compiler/configuration_image.h"
#include "workspace/ui_text_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

struct Compiler_Project {
    QTemporaryDir dir;
    UI_Text_Table texts;
    Compiler_Settings settings = Factory_Compiler_Settings();

    QString Par_Gen() const { return dir.filePath(QStringLiteral("ParGen.xml")); }
    QString Snmp_Agent() const { return dir.filePath(QStringLiteral("SNMP_Agent.xml")); }
    QString Bank_Bin() const { return dir.filePath(QStringLiteral("bin/bank.bin")); }

    // ParGen.xml with these elements inside the root, as the editor writes them.
    void Write_Par_Gen(const QByteArray& elements) const
    {
        Write_Test_File(Par_Gen(), "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.103-->");
    }
    // SNMP_Agent.xml with these children of the root.
    void Write_Rows(const QByteArray& rows) const
    {
        Write_Test_File(Snmp_Agent(), "<SNMP_Agent_Access>" + rows + "</SNMP_Agent_Access><!--SW_VERSION = 1.103-->");
    }

    Result<QByteArray> Compile() const { return Compile_Configuration(Par_Gen(), Snmp_Agent(), settings, texts); }
    // The image of a project that must compile; a failure fails the test with the compiler's error.
    QByteArray Image() const
    {
        Result<QByteArray> compiled = Compile();
        if (!compiled) {
            ADD_FAILURE() << Error_Line(compiled.error()).toStdString();
            return {};
        }
        return *std::move(compiled);
    }
};

// A row as the editor writes it: all 22 attributes; `extra` replaces or adds attributes by raw text.
inline QByteArray Editor_Row(const QByteArray& ip, const QByteArray& oid, const QByteArray& version = "2",
                             const QByteArray& community = "public", const QByteArray& position = "0")
{
    return "<row Enable=\"Y\" IP_Address=\"" + ip + "\" Version=\"" + version + "\" Community_String=\"" + community
        + "\" OID=\"" + oid
        + "\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" Position=\"" + position + "\""
          " Number_Bytes=\"2\" ConvertFrom=\"None\" Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\""
          " Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/>";
}

// A read past the image (an empty one from a failed compile) fails the test instead of reading past it.
template <typename T>
T Little_Endian_At(const QByteArray& image, int offset)
{
    if (offset < 0 || offset + static_cast<qsizetype>(sizeof(T)) > image.size()) {
        ADD_FAILURE() << "offset " << offset << " past an image of " << image.size() << " bytes";
        return 0;
    }
    return qFromLittleEndian<T>(image.constData() + offset);
}
inline uint32_t U32_At(const QByteArray& image, int offset) { return Little_Endian_At<uint32_t>(image, offset); }
inline uint16_t U16_At(const QByteArray& image, int offset) { return Little_Endian_At<uint16_t>(image, offset); }
inline void Put_U32_At(QByteArray& image, int offset, uint32_t value) { qToLittleEndian(value, image.data() + offset); }
inline uint8_t U8_At(const QByteArray& image, int offset) { return static_cast<uint8_t>(image[offset]); }

inline int Record(int index) { return index * Request_Record_Size; }
inline int Block(int offset) { return Request_Area_Size + offset; }

// The zero-terminated string at a device address of the image.
inline std::string String_At(const QByteArray& image, uint32_t address)
{
    return std::string(image.constData() + (address - Image_Base_Address));
}

inline std::string Ip_At_Block(const QByteArray& image, int offset)
{
    return std::to_string(U8_At(image, Block(offset))) + "." + std::to_string(U8_At(image, Block(offset + 1))) + "."
        + std::to_string(U8_At(image, Block(offset + 2))) + "." + std::to_string(U8_At(image, Block(offset + 3)));
}

inline uint32_t Block_Sum(const QByteArray& image)
{
    uint32_t sum = 0;
    for (int i = 0; i < Checksum_Offset; ++i)
        sum += U8_At(image, Block(i));
    return sum;
}
