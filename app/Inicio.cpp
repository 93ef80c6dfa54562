/*
 * Opens the main window or settles why it cannot, handing the user to the connection setup where
 * that helps. A null result means that the user has already been dealt with.
 */
#include "Inicio.h"

#include "settings/Alias.h"
#include "settings/LocalDiario.h"
#include "settings/ProgramaVizinho.h"

#include <QFileInfo>

std::unique_ptr<TRecMovimentacao> abrirJanela(Caixas &caixas,
                                              const std::function<void()> &configurarConexao)
{
    // Both must be missing; with either one present the alias is tried.
    if (arquivoAliases().isEmpty() && !QFileInfo::exists(caminhoBancoEmbutido())) {
        configurarConexao();
        return nullptr;
    }
    try {
        auto janela = std::make_unique<TRecMovimentacao>(resolverAlias());
        janela->definirDiario(arquivoDoDiario());
        return janela;
    } catch (const std::exception &erro) {
        // The box has no parent, because the exception has already destroyed any window being
        // built.
        if (caixas.erroDePartida(nullptr, QString::fromUtf8(erro.what())))
            configurarConexao();
        return nullptr;
    }
}

bool iniciarConfiguracaoDeConexao()
{
    return iniciarProgramaVizinho(QStringLiteral("recmov-conexao"), QStringLiteral("conexao"));
}
