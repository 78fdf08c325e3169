/*
 * Binds each network to the encoder that feeds it. A head accepts a net only after its input and
 * output widths have been checked, and from then on evaluation passes a feature vector straight to
 * the net without further checks.
 */
#include "model.h"

#include <string>

#include "features.h"

namespace ledrin {

namespace {

// Refuses a network whose width does not match the encoder or the expected outputs.
DenseNet checkedShape(DenseNet net, const char* name, int inputs, int outputs) {
  // Runs in the heads' member initializers, so a net of the wrong shape throws before a head
  // exists. The output check also guarantees that forward fills the fixed-size output arrays
  // exactly.
  if (net.inputs() != inputs)
    throw ModelFormatException(std::string(name) + " net takes " + std::to_string(net.inputs()) +
                               " inputs, but the encoder produces " + std::to_string(inputs));
  if (net.outputs() != outputs)
    throw ModelFormatException(std::string(name) + " net has " + std::to_string(net.outputs()) +
                               " outputs, expected " + std::to_string(outputs));
  return net;
}

}  // namespace

HandHead::HandHead(DenseNet net)
    : _net(checkedShape(std::move(net), "hand", HandFeatures::size(), kOutputs)) {}

const HandHead::Outputs& HandHead::evaluate(const float* features) {
  _net.forward(features, _outputs.data());
  return _outputs;
}

PlayHead::PlayHead(DenseNet net)
    : _net(checkedShape(std::move(net), "play", PlayFeatures::size(), kOutputs)) {}

const PlayHead::Outputs& PlayHead::evaluate(const float* features) {
  _net.forward(features, _outputs.data());
  return _outputs;
}

WorldHead::WorldHead(DenseNet net)
    : _net(checkedShape(std::move(net), "world", WorldFeatures::size(), kOutputs)) {}

NeuralModel NeuralModel::fromBytes(ModelBytes hand, ModelBytes play,
                                   std::optional<ModelBytes> world) {
  // Separate statements fix the loading order, and with it which error surfaces when several files
  // are bad.
  PlayHead playHead(DenseNet::fromBytes(play));
  HandHead handHead(DenseNet::fromBytes(hand));
  std::optional<WorldHead> worldHead;
  if (world) worldHead.emplace(DenseNet::fromBytes(*world));
  return NeuralModel{std::move(playHead), std::move(handHead), std::move(worldHead)};
}

}  // namespace ledrin
