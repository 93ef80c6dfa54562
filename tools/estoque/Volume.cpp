#include "GeradorVolume.h"

#include "sql/Consulta.h"
#include "sql/Erros.h"

#include <QSqlError>
#include <QSqlQuery>

void gerarVolume(Conexao &conexao, const Volume &volume)
{
    // SQLite writes dirty pages out, syncing its journal, whenever the transaction outgrows the
    // page cache; a cache as large as the data set spares that.
    if (conexao.motor() == Motor::SQLite)
        Consulta(conexao, {QStringLiteral("PRAGMA cache_size = -262144")}).executar();
    conexao.iniciar();
    try {
        GeradorVolume(conexao, volume).gerar();
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.commit();
    if (conexao.motor() == Motor::PostgreSQL) {
        QSqlQuery estatisticas(conexao.banco()); // run directly: PostgreSQL cannot prepare it
        if (!estatisticas.exec(QStringLiteral("ANALYZE")))
            throw ErroBanco(estatisticas.lastError().text());
    }
}
