# Messages, values, proxy identifiers, query terms, and the serializers of values.
target_sources(platform PRIVATE
  ProxyId.cpp
  Value.cpp
  meta/PropertySerializer.cpp
  meta/StandardSerializers.cpp
)
