/*
 * Turns Qt's key codes into 16-bit virtual-key codes: a table of named keys is searched first,
 * then digits, letters and function keys are worked out from their ranges.
 */
#include "TeclasVirtuais.h"

#include <QKeyEvent>

#include <array>
#include <utility>

quint16 UltimaTecla = 0;

namespace {

// Twin keys share a code: Tab and Backtab both give 9, Return and Enter both 13.
constexpr std::array<std::pair<int, quint16>, 26> nomeadas{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, Tecla::Limpar},
    {Qt::Key_Return, Tecla::Enter}, {Qt::Key_Enter, Tecla::Enter}, {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, Tecla::Escape}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37},
    {Qt::Key_Up, Tecla::Cima}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46}, {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_NumLock, 144},
}};

} // namespace

quint16 codigoVirtual(const QKeyEvent &evento)
{
    const int tecla = evento.key();
    for (const auto &[qt, codigo] : nomeadas)
        if (qt == tecla)
            return codigo;
    // The digit 5 gives 53 on the main row, its character code, and 96 + 5 = 101 on the keypad.
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        return static_cast<quint16>(evento.modifiers() & Qt::KeypadModifier ? 96 + tecla - Qt::Key_0
                                                                            : tecla);
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
        return static_cast<quint16>(tecla); // Qt's codes for letters are the capitals' codes
    // Both ranges run without gaps, so F5 gives 112 + 4 = 116.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24)
        return static_cast<quint16>(112 + tecla - Qt::Key_F1);
    return 0;
}
