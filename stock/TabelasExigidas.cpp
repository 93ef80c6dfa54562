/*
 * Probes each table a run needs and gathers the names of those that can't be selected from.
 * tabelasAusentes() sorts each failure into wait, throw or absent, and exigirTabelasDoEstoque()
 * turns a non-empty list into one error.
 */
#include "TabelasExigidas.h"

#include "sql/Erros.h"
#include "sql/EsperaBloqueio.h"
#include "TabelasMovimento.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList tabelasAusentes(Conexao &conexao, const std::function<void()> &entreTentativas)
{
    QStringList ausentes;
    for (const QString &tabela : Tabelas::lidasPorUmaExecucao()) {
        // The probe returns false to be tried again after a lock, and true once the table is
        // settled, present or absent.
        esperarPeloBloqueio(conexao, [&] {
            const auto chamada = conexao.vigiar();
            QSqlQuery sonda(conexao.banco());
            sonda.setForwardOnly(true);
            if (sonda.exec(conexao.noBanco(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))))
                return true;
            switch (tipoDaFalha(conexao.motor(), sonda.lastError())) {
            case FalhaComando::Bloqueio:
                return false;
            case FalhaComando::Dano:
                throw conexao.erroDoServidor(sonda.lastError());
            case FalhaComando::ChaveDuplicada:
            case FalhaComando::Outra:
                break;
            }
            // A locked attempt returns before this point, so retries can't list a table twice.
            ausentes << tabela;
            return true;
        }, entreTentativas);
    }
    return ausentes;
}

void exigirTabelasDoEstoque(Conexao &conexao, const QString &alias,
                            const std::function<void()> &entreTentativas)
{
    const QStringList ausentes = tabelasAusentes(conexao, entreTentativas);
    if (ausentes.isEmpty())
        return;
    // The three texts go in with a single arg() call, so a "%2" inside the alias stays as it is.
    // One absent table takes the singular wording, two or more the plural.
    throw ErroBanco(
        QStringLiteral("O banco do alias \"%1\" não é o do sistema de estoque: %2 %3. Confira o "
                       "banco indicado no alias.")
            .arg(alias,
                 ausentes.size() == 1 ? QStringLiteral("não existe a tabela")
                                      : QStringLiteral("não existem as tabelas"),
                 ausentes.join(QStringLiteral(", "))));
}
