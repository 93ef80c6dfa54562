// Keys as the program names them: 16-bit virtual-key codes (Enter 13, Escape 27, Up arrow 38,
// the Clear key 12, ...), whatever the platform reports.
#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace Tecla {
inline constexpr quint16 Limpar = 12;
inline constexpr quint16 Enter = 13;
inline constexpr quint16 Escape = 27;
inline constexpr quint16 Cima = 38;
} // namespace Tecla

// The code of the last key pressed in the window while it is down; 0 once a key is released.
// Written by the window's key handlers only; read by the period fields' checks.
extern quint16 UltimaTecla;

// The virtual-key code of the key, or 0 for a key that has none.
quint16 codigoVirtual(const QKeyEvent &evento);
