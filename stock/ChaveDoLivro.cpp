/*
 * Asks the database catalog how the ledger compares its key columns, then whether one of its
 * unique keys covers nothing but those columns, compared the same way. The collations are read
 * first because the unique key test checks each column of a key against them. Both queries take
 * their SQL from the engine's Dialeto, and a failed one throws, so the caller gets a complete
 * answer or none.
 */
#include "ChaveDoLivro.h"

#include "TabelasMovimento.h"
#include "sql/Dialeto.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString livro = QStringLiteral("MVGERAL");

QStringList lerColacoes(Conexao &conexao)
{
    const auto colacoes = dialetoDe(conexao.motor()).colacoes;
    if (!colacoes)
        return {};
    const auto chamada = conexao.vigiar();
    QSqlQuery consulta(conexao.banco());
    if (!consulta.exec(colacoes(livro, Tabelas::chaveMvGeral())) || !consulta.next())
        throw conexao.erroDoServidor(consulta.lastError());
    QStringList resultado;
    for (qsizetype i = 0; i < Tabelas::chaveMvGeral().size(); ++i)
        resultado << consulta.value(int(i)).toString();
    return resultado;
}

// Whether the key column (its index in the eight) takes the key's collation as its own.
bool propria(const QStringList &colacoes, qsizetype coluna, const QString &colacao)
{
    return colacao == QLatin1String("PROPRIA") || (!colacoes.isEmpty() && colacoes.at(coluna) == colacao);
}

bool lerUnica(Conexao &conexao, const QStringList &colacoes)
{
    const auto chavesUnicas = dialetoDe(conexao.motor()).chavesUnicas;
    const auto chamada = conexao.vigiar();
    QSqlQuery consulta(conexao.banco());
    if (!consulta.exec(chavesUnicas(livro)))
        throw conexao.erroDoServidor(consulta.lastError());
    QHash<QString, bool> serve; // per key: every column one of the eight, in its own collation
    while (consulta.next()) {
        const qsizetype coluna = consulta.value(1).isNull()
                                     ? -1
                                     : Tabelas::chaveMvGeral().indexOf(consulta.value(1).toString());
        const bool estaServe = coluna >= 0 && propria(colacoes, coluna, consulta.value(2).toString());
        const QString indice = consulta.value(0).toString();
        // One unfit column rules the key out for good, whatever the order of the catalog's rows:
        // true, false, true ends false. A null column name gives -1 above and counts as unfit.
        serve[indice] = serve.value(indice, true) && estaServe;
    }
    // next() also returns false on an error, and a key read only in part could pass as one that
    // serves.
    if (consulta.lastError().isValid())
        throw conexao.erroDoServidor(consulta.lastError());
    for (const bool chave : std::as_const(serve))
        if (chave)
            return true;
    return false;
}

} // namespace

ChaveDoLivro lerChaveDoLivro(Conexao &conexao)
{
    ChaveDoLivro chave;
    chave.colacoes = lerColacoes(conexao);
    chave.unica = lerUnica(conexao, chave.colacoes);
    return chave;
}
