/*
 * Answers true for any path, without reading the argument.
 */
#include "Plataforma.h"
bool Plataforma::legivelSoPeloDono(const QString &) { return true; }
