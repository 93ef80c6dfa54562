/*
 * Collects a table's columns and key through chained calls and renders them as one CREATE TABLE
 * text. Types are plain SQL strings, taken from TipoColuna or from the set tiposCodigo returns for
 * a flavour. Columns must be added before the key that names them; ddl only reads what was
 * gathered and sends nothing to a database.
 */
#include "DefinicaoTabela.h"

#include <algorithm>
#include <stdexcept>

QString TipoColuna::texto(int largura) { return QStringLiteral("VARCHAR(%1)").arg(largura); }
QString TipoColuna::fixo(int largura) { return QStringLiteral("CHAR(%1)").arg(largura); }

const TiposCodigo &tiposCodigo(Feitio feitio)
{
    using namespace TipoColuna;
    // Filled by position, so the order must follow the fields of TiposCodigo; as all are QString,
    // a swap would still compile.
    static const TiposCodigo atual{empresa, produto, grade,    documento, agente,
                                   tipo,    operacao, indicador, data};
    static const TiposCodigo legado{fixo(4), fixo(14), fixo(6), fixo(12), fixo(14),
                                    fixo(3), fixo(6),  fixo(2), dataHora};
    return feitio == Feitio::Legado ? legado : atual;
}

DefinicaoTabela::DefinicaoTabela(QString nome) : m_nome(std::move(nome)) {}

DefinicaoTabela &DefinicaoTabela::coluna(const QString &nome, const QString &tipo,
                                         const QString &padrao)
{
    m_colunas.append({nome, tipo, padrao});
    return *this;
}

DefinicaoTabela &DefinicaoTabela::colunas(const QStringList &nomes, const QString &tipo)
{
    for (const QString &nome : nomes)
        coluna(nome, tipo);
    return *this;
}

// Names are checked, case-sensitively, before anything is stored: a failed call leaves the
// previous key, and a later successful one replaces it.
DefinicaoTabela &DefinicaoTabela::chave(const QStringList &colunasChave, Chave tipo)
{
    for (const QString &nome : colunasChave) {
        const bool declarada = std::any_of(m_colunas.cbegin(), m_colunas.cend(),
                                           [&](const Coluna &c) { return c.nome == nome; });
        if (!declarada)
            throw std::logic_error(
                QStringLiteral("%1: key column %2 not declared").arg(m_nome, nome).toStdString());
    }
    m_chave = colunasChave;
    m_tipoChave = tipo;
    return *this;
}

QString DefinicaoTabela::ddl() const
{
    QStringList linhas;
    for (const Coluna &c : m_colunas) {
        QString linha = QStringLiteral("  %1 %2").arg(c.nome, c.tipo);
        if (!c.padrao.isEmpty())
            linha += QStringLiteral(" DEFAULT ") + c.padrao;
        // DEFAULT is written before NOT NULL because Firebird requires that order. A primary key
        // column gives "  CODPROD VARCHAR(20) NOT NULL"; in a unique key the same column has no
        // NOT NULL.
        if (m_tipoChave == Chave::Primaria && m_chave.contains(c.nome))
            linha += QStringLiteral(" NOT NULL");
        linhas << linha;
    }
    if (!m_chave.isEmpty())
        linhas << QStringLiteral("  %1 (%2)")
                      .arg(m_tipoChave == Chave::Primaria ? QStringLiteral("PRIMARY KEY")
                                                          : QStringLiteral("UNIQUE"),
                           m_chave.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)")
        .arg(m_nome, linhas.join(QStringLiteral(",\n")));
}
