-- A new business's first catalogue from its reviewed menu, in one transaction: categories, modifier groups
-- with their options, products with their variants and group links, and the onboarding flag last. Every id
-- is made on the device, so a repeat (an answer lost on the way back) writes the same rows again, never a
-- second copy. Runs as the caller: only an administrator of that business gets through, and the row rules of
-- each table hold as for a direct write.
--
-- p_menu: {"categorias": [{id, nombre}], "grupos": [{id, nombre, min_selecciones, max_selecciones,
--          "opciones": [{id, nombre, precio_adicional}]}], "productos": [{id, id_categoria, nombre, descripcion,
--          precio_base, "variantes": [{id_variante, nombre_variante, precio}], "grupos": [id_grupo, ...]}]}
create or replace function fn_importar_menu(p_id_negocio text, p_menu jsonb) returns jsonb
language plpgsql security invoker set search_path = public, korvel_private, pg_temp as $$
declare
  v_categorias jsonb := coalesce(p_menu -> 'categorias', '[]'::jsonb);
  v_grupos jsonb := coalesce(p_menu -> 'grupos', '[]'::jsonb);
  v_productos jsonb := coalesce(p_menu -> 'productos', '[]'::jsonb);
  v_fila jsonb;
  v_enlaces jsonb;
begin
  if nullif(btrim(p_id_negocio), '') is null then
    raise exception 'El menú no tiene negocio.' using errcode = 'P0001';
  end if;
  if korvel_private.rol_api() in ('anon', 'authenticated') and not korvel_private.administra_negocio(p_id_negocio)
  then
    raise exception 'Solo un administrador del negocio puede importar su menú.' using errcode = '42501';
  end if;
  if jsonb_typeof(v_categorias) <> 'array' or jsonb_typeof(v_grupos) <> 'array'
     or jsonb_typeof(v_productos) <> 'array' then
    raise exception 'El menú no tiene la forma esperada.' using errcode = '22023';
  end if;
  if jsonb_array_length(v_categorias) > 100 or jsonb_array_length(v_productos) > 2000
     or jsonb_array_length(v_grupos) > 2000 then
    raise exception 'El menú excede los límites de la importación.' using errcode = '22023';
  end if;
  if exists (select 1 from jsonb_array_elements(v_grupos) g
             where coalesce((g ->> 'min_selecciones')::integer, 0) not between 0 and 99
                or coalesce((g ->> 'max_selecciones')::integer, 1) not between 0 and 99
                or coalesce((g ->> 'min_selecciones')::integer, 0) > coalesce((g ->> 'max_selecciones')::integer, 1)
                or jsonb_array_length(coalesce(g -> 'opciones', '[]'::jsonb)) > 50) then
    raise exception 'Un grupo de modificadores está fuera de los límites.' using errcode = '22023';
  end if;
  if exists (select 1 from jsonb_array_elements(v_productos) p
             where coalesce((p ->> 'precio_base')::numeric, 0) > 1000000
                or exists (select 1 from jsonb_array_elements(coalesce(p -> 'variantes', '[]'::jsonb)) v
                           where coalesce((v ->> 'precio')::numeric, 0) > 1000000)) then
    raise exception 'Un precio del menú excede el máximo.' using errcode = '22023';
  end if;
  if exists (select 1 from categorias c join jsonb_array_elements(v_categorias) n on c.id_categoria = n ->> 'id'
             where c.id_negocio <> p_id_negocio) then
    raise exception 'Una categoría pertenece a otro negocio.' using errcode = '42501';
  end if;

  for v_fila in select value from jsonb_array_elements(v_categorias) loop
    insert into categorias (id_categoria, id_negocio, nombre, activo, publicado_b2c, dias_disponible,
                            hora_disponible_inicio, hora_disponible_fin, tipo_producto, modalidad_servicio)
    values (v_fila ->> 'id', p_id_negocio, v_fila ->> 'nombre', true, true, array[1, 2, 3, 4, 5, 6, 7],
            '00:00:00', '23:59:59', 'fisico', 'general')
    on conflict (id_categoria) do update set nombre = excluded.nombre;
  end loop;

  for v_fila in select value from jsonb_array_elements(v_grupos) loop
    perform fn_guardar_grupo_modificador(
      jsonb_build_object('id', v_fila ->> 'id', 'id_negocio', p_id_negocio, 'nombre', v_fila ->> 'nombre',
                         'min_selecciones', coalesce((v_fila ->> 'min_selecciones')::integer, 0),
                         'max_selecciones', coalesce((v_fila ->> 'max_selecciones')::integer, 1),
                         'permitir_repeticion', false, 'vincular_cantidad', false, 'activo', true),
      (select coalesce(jsonb_agg(jsonb_build_object('id', o ->> 'id', 'nombre', o ->> 'nombre',
                                                    'precio_adicional', coalesce((o ->> 'precio_adicional')::numeric, 0),
                                                    'disponible', true)), '[]'::jsonb)
         from jsonb_array_elements(coalesce(v_fila -> 'opciones', '[]'::jsonb)) o));
  end loop;

  for v_fila in select value from jsonb_array_elements(v_productos) loop
    select coalesce(jsonb_agg(jsonb_build_object('id_grupo', g #>> '{}')), '[]'::jsonb) into v_enlaces
      from jsonb_array_elements(coalesce(v_fila -> 'grupos', '[]'::jsonb)) g;
    -- New rows get their stock (1 piece, 99 per variant); a repeat finds them and keeps what is stored.
    perform fn_guardar_producto_catalogo(
      jsonb_build_object('id', v_fila ->> 'id', 'id_negocio', p_id_negocio, 'id_categoria', v_fila ->> 'id_categoria',
                         'nombre', v_fila ->> 'nombre', 'descripcion', v_fila ->> 'descripcion',
                         'precio_base', coalesce((v_fila ->> 'precio_base')::numeric, 0), 'unidad_medida', 'pza',
                         'en_stock', 1, 'activo', true, 'controlar_stock', false, 'tipo_producto', 'fisico'),
      (select coalesce(jsonb_agg(jsonb_build_object('id_variante', v ->> 'id_variante',
                                                    'nombre_variante', v ->> 'nombre_variante',
                                                    'precio', coalesce((v ->> 'precio')::numeric, 0),
                                                    'stock', 99)), '[]'::jsonb)
         from jsonb_array_elements(coalesce(v_fila -> 'variantes', '[]'::jsonb)) v),
      v_enlaces,
      case when exists (select 1 from productos where id = v_fila ->> 'id') then null
           else jsonb_build_object('variantes', '{}'::jsonb) end);
    update productos set publicado_b2c = true, dias_disponible = array[1, 2, 3, 4, 5, 6, 7],
                         hora_disponible_inicio = '00:00:00', hora_disponible_fin = '23:59:59'
     where id = v_fila ->> 'id';
  end loop;

  update negocios set onboarding_completado = true where id = p_id_negocio;
  if not found then
    raise exception 'El negocio no existe.' using errcode = 'P0001';
  end if;
  return jsonb_build_object('categorias', jsonb_array_length(v_categorias), 'grupos', jsonb_array_length(v_grupos),
                            'productos', jsonb_array_length(v_productos));
end
$$;
revoke all on function fn_importar_menu(text, jsonb) from public;
grant execute on function fn_importar_menu(text, jsonb) to authenticated, service_role;
