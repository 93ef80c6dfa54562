#include "GeradorVolume.h"

void gerarVolume(Conexao &conexao, const Volume &volume)
{
    conexao.iniciar();
    try {
        GeradorVolume(conexao, volume).gerar();
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.commit();
}
