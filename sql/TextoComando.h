// A statement's text, built line by line, and the values bound to its parameters.
//
// Parameters are the names written with a leading colon in the text (Parametros.h); each is
// counted once, in the order it first appears, and found by name whatever the letter case
// ("CodEmpresa" finds ":CODEMPRESA"). A value is a QVariant as bound; an invalid one is a
// parameter left unbound. Setting a value for a name or place the text does not have throws
// ErroBanco.
#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

class TextoComando {
public:
    void limpar();
    void adicionarLinha(const QString &linha);

    const QStringList &linhas() const { return m_linhas; }
    // The lines joined by line breaks.
    const QString &completo() const { return m_completo; }
    // Each parameter once, in the order of first appearance.
    const QStringList &parametros() const { return m_nomesUnicos; }
    // The parameter's place among parametros(), or -1 when the text has no such parameter.
    int indiceParametro(const QString &nome) const;

    void definirValor(const QString &nome, QVariant valor);
    void definirValor(qsizetype posicao, QVariant valor);
    const std::vector<QVariant> &valores() const { return m_valores; }
    // Every parameter unbound again.
    void esquecerValores();

private:
    QStringList m_linhas;
    QString m_completo;
    QStringList m_nomesUnicos;
    std::vector<QVariant> m_valores; // the value bound to each of m_nomesUnicos
};
