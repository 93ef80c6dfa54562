/*
 * Fills the demo database in one transaction, the registers first and then the sources. One
 * MvGeralDemo is shared by the movement fillers and writes the ledger rows they report.
 */
#include "Demo.h"

#include "DemoCadastros.h"
#include "DemoFontes.h"

void MvGeralDemo::registrar(const RegistroMvGeral &linha)
{
    if (linha.data >= DatasDemo::semMvGeral)
        return;
    const QString chave = linha.linha().chave();
    if (m_chaves.contains(chave))
        return;
    m_gravador.gravar(linha);
    // The key is remembered only once its row is written.
    m_chaves.insert(chave);
}

void preencherDemo(Conexao &conexao, Feitio feitio)
{
    conexao.iniciar();
    try {
        gravarCadastros(conexao);
        MvGeralDemo mvGeral(conexao);
        gravarPedidos(conexao, mvGeral);
        gravarInicioEstoque(conexao, mvGeral);
        gravarNotasEntrada(conexao, mvGeral);
        gravarMovimentos(conexao, mvGeral);
        gravarInventarios(conexao, mvGeral);
        gravarTextosAusentes(conexao, feitio);
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.commit();
}
