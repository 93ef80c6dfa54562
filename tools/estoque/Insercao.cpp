/*
 * Builds one INSERT with a named parameter for every column, then runs it again for each row it is
 * given. The constructor fixes the table, the columns and the text; each row is bound by position,
 * the bound type following the type the QVariant holds.
 */
#include "Insercao.h"

#include "sql/Erros.h"

#include <QDate>
#include <QDateTime>

namespace {

// Columns A and B of table T give the lines "INSERT INTO T (A, B)" and "VALUES (:A, :B)"; inserir
// binds by the same names, without the colon.
QStringList textoInsert(const QString &tabela, const QStringList &colunas)
{
    QStringList parametros;
    for (const QString &coluna : colunas)
        parametros << QLatin1Char(':') + coluna;
    return {QStringLiteral("INSERT INTO %1 (%2)").arg(tabela, colunas.join(QStringLiteral(", "))),
            QStringLiteral("VALUES (%1)").arg(parametros.join(QStringLiteral(", ")))};
}

} // namespace

Insercao::Insercao(Conexao &conexao, const QString &tabela, const QStringList &colunas)
    : m_colunas(colunas), m_consulta(conexao, textoInsert(tabela, colunas))
{
}

void Insercao::inserir(const QList<QVariant> &valores)
{
    // Checked before anything is bound, so a row of the wrong length throws and executes nothing.
    if (valores.size() != m_colunas.size())
        throw ErroBanco(QStringLiteral("%1 valores para %2 colunas")
                            .arg(valores.size())
                            .arg(m_colunas.size()));
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QVariant &valor = valores.at(i);
        const QString &coluna = m_colunas.at(i);
        switch (valor.typeId()) {
        case QMetaType::UnknownType:
            break; // left unbound: written as null
        case QMetaType::QString:
            m_consulta.bind(coluna, valor.toString());
            break;
        case QMetaType::QDate: // a calendar day: no time zone to convert from
            m_consulta.bind(coluna, QDateTime(valor.toDate(), QTime(0, 0), Qt::UTC));
            break;
        case QMetaType::QDateTime:
            m_consulta.bind(coluna, valor.toDateTime());
            break;
        // Integers go through double as well, which holds them exactly up to 2^53.
        default:
            m_consulta.bind(coluna, valor.toDouble());
        }
    }
    m_consulta.executar();
}
