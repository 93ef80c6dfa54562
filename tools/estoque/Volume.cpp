#include "GeradorVolume.h"

#include "sql/Consulta.h"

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
}
